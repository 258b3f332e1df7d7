// The page's static server (app/web/serve.mjs): the types a browser needs, nothing outside its folder
// whatever the path says, only reading, only on 127.0.0.1, and the caching it is told to allow.
//   node tests/web/serve_test.mjs
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import {once} from 'node:events';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {networkInterfaces, tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const server = join(dirname(fileURLToPath(import.meta.url)), '../../app/web/serve.mjs');

// A site folder with a few files, beside a file that must never be served.
const top = mkdtempSync(join(tmpdir(), 'numroll-serve-'));
const site = join(top, 'site');
mkdirSync(join(site, 'levels'), {recursive: true});
writeFileSync(join(top, 'secret.txt'), 'not for the page');
writeFileSync(join(site, 'index.html'), '<!doctype html><title>page</title>');
writeFileSync(join(site, 'levels', 'index.html'), '<!doctype html><title>levels</title>');
writeFileSync(join(site, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
writeFileSync(join(site, 'manifest.webmanifest'), '{}');
writeFileSync(join(site, 'game.data'), 'data');
process.on('exit', () => rmSync(top, {recursive: true, force: true}));

async function start(...args) {
  const child = spawn(process.execPath, [server, site, '0', ...args], {stdio: ['ignore', 'pipe', 'inherit']});
  const [line] = await once(child.stdout, 'data');
  const [, host, port] = String(line).match(/http:\/\/([\d.]+):(\d+)\//);
  return {child, host, port: Number(port)};
}

// Sends `path` as written (no client-side clean-up of dots or escapes).
function fetchRaw(port, path, method = 'GET', host = '127.0.0.1') {
  return new Promise((done, fail) => {
    const r = request({host, port, path, method}, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString()}));
    });
    r.on('error', fail);
    r.end();
  });
}

test('serves the folder\'s files with their types, and nothing else', async () => {
  const {child, host, port} = await start();
  try {
    assert.equal(host, '127.0.0.1', 'the address it prints is the loopback one');
    const cases = [
      // path, status, type, body
      ['/', 200, 'text/html; charset=utf-8', '<!doctype html><title>page</title>'],
      ['/index.html?v=2', 200, 'text/html; charset=utf-8', '<!doctype html><title>page</title>'],
      ['/levels/', 200, 'text/html; charset=utf-8', '<!doctype html><title>levels</title>'],
      ['/game.wasm', 200, 'application/wasm', null],
      ['/manifest.webmanifest', 200, 'application/manifest+json', '{}'],
      ['/game.data', 200, 'application/octet-stream', 'data'],
      ['/missing.js', 404],
      ['/../secret.txt', 404],
      ['/%2e%2e/secret.txt', 404],
      ['/levels/..%2f..%2fsecret.txt', 404],
      ['/..%5csecret.txt', 404],
      ['/index.html%00.png', 404],
      ['/%zz', 404],
    ];
    for (const [path, status, type, body] of cases) {
      const response = await fetchRaw(port, path);
      assert.equal(response.status, status, `${path}: status`);
      assert.ok(!response.body.includes('not for the page'), `${path}: never the file outside the folder`);
      if (type) assert.equal(response.headers['content-type'], type, `${path}: type`);
      if (body != null) assert.equal(response.body, body, `${path}: body`);
      if (status === 200) assert.equal(response.headers['cache-control'], 'no-cache', `${path}: asked for each time`);
    }
    const head = await fetchRaw(port, '/index.html', 'HEAD');
    assert.deepEqual([head.status, head.headers['content-length'], head.body], [200, '34', '']);
    for (const method of ['POST', 'PUT', 'DELETE']) {
      const refused = await fetchRaw(port, '/index.html', method);
      assert.deepEqual([refused.status, refused.headers.allow], [405, 'GET, HEAD'], `${method} is refused`);
    }
    // Another of the machine's addresses reaches no server.
    const other = Object.values(networkInterfaces()).flat().find((a) => a.family === 'IPv4' && !a.internal);
    if (other)
      await assert.rejects(fetchRaw(port, '/', 'GET', other.address), /ECONNREFUSED/, `nothing listens on ${other.address}`);
  } finally {
    child.kill();
  }
});

test('lets the browser keep files for the time it is given', async () => {
  const {child, port} = await start('3600');
  try {
    assert.equal((await fetchRaw(port, '/game.wasm')).headers['cache-control'], 'max-age=3600');
  } finally {
    child.kill();
  }
});

test('refuses bad arguments with a message, before serving anything', () => {
  const cases = [
    // arguments, exit status, what the message says
    [[], 2, /usage: serve FOLDER/],
    [[site, 'eighty'], 2, /PORT: 0 … 65535/],
    [[site, '70000'], 2, /PORT: 0 … 65535/],
    [[site, '0', '-5'], 2, /MAX_AGE: seconds/],
    [[join(top, 'nowhere'), '0'], 1, /nowhere: .*build the page with scripts\/web/],
    [[join(top, 'secret.txt'), '0'], 1, /secret\.txt: not a folder/],
  ];
  for (const [args, status, message] of cases) {
    const run = spawnSync(process.execPath, [server, ...args], {encoding: 'utf8', timeout: 10000});
    assert.equal(run.status, status, `${args.join(' ')}: exit status`);
    assert.match(run.stderr, message, `${args.join(' ')}: message`);
  }
});
