// The page's static server (app/web/serve.mjs): the types a browser needs, nothing outside its folder
// whatever the path or a link in the folder says, only reading, only on loopback, the caching it is told
// to allow, and safe to leave running: cut-off downloads close their files, and unreadable or vanishing
// files are answered while it stays up.
//   node tests/web/serve_test.mjs
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import {once} from 'node:events';
import {chmodSync, chownSync, copyFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync,
  unlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {connect} from 'node:net';
import {networkInterfaces, tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

// A site folder with a few files, beside a file that must never be served, and links out of it.
const top = mkdtempSync(join(tmpdir(), 'numroll-serve-'));
const site = join(top, 'site');
mkdirSync(join(site, 'levels'), {recursive: true});
writeFileSync(join(top, 'secret.txt'), 'not for the page');
writeFileSync(join(site, 'index.html'), '<!doctype html><title>page</title>');
writeFileSync(join(site, 'levels', 'index.html'), '<!doctype html><title>levels</title>');
writeFileSync(join(site, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
writeFileSync(join(site, 'manifest.webmanifest'), '{}');
writeFileSync(join(site, 'game.data'), 'data');
writeFileSync(join(site, 'big.data'), Buffer.alloc(8 << 20, 7)); // more than a socket takes at once
symlinkSync('../secret.txt', join(site, 'x'));
symlinkSync('..', join(site, 'up'));
symlinkSync('game.data', join(site, 'alias.data'));
process.on('exit', () => rmSync(top, {recursive: true, force: true}));

// The server runs as an unprivileged user where this test is root, so that an unreadable file is one.
const server = join(top, 'serve.mjs');
copyFileSync(join(dirname(fileURLToPath(import.meta.url)), '../../app/web/serve.mjs'), server);
const asRoot = process.getuid() === 0;
const user = asRoot ? {uid: 65534, gid: 65534} : {};
if (asRoot) {
  chmodSync(top, 0o755);
  chownSync(site, 65534, 65534);
}

async function start(...args) {
  const child = spawn(process.execPath, [server, site, '0', ...args], {stdio: ['ignore', 'pipe', 'inherit'], ...user});
  const [line] = await once(child.stdout, 'data');
  const [, host, port] = String(line).match(/http:\/\/\[?([\d.:a-f]+)\]?:(\d+)\//);
  return {child, host, port: Number(port)};
}

function openFiles(child) {
  return readdirSync(`/proc/${child.pid}/fd`).length;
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
      ['/x', 403], // a link to the file outside
      ['/up/secret.txt', 403], // a link to the folder above
      ['/up/', 403],
      ['/alias.data', 200, 'application/octet-stream', 'data'], // a link inside the folder is served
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

test('cut-off downloads leave no file open', async () => {
  const {child, port} = await start();
  try {
    const before = openFiles(child);
    for (let round = 0; round < 50; ++round) {
      await Promise.all(Array.from({length: 10}, () => new Promise((done, fail) => {
        const socket = connect(port, '127.0.0.1', () => socket.write('GET /big.data HTTP/1.1\r\nHost: x\r\n\r\n'));
        socket.once('data', () => {
          socket.destroy();
          done();
        });
        socket.once('error', fail);
      })));
    }
    // The server notices each cut at its own pace: wait for it, a bounded while.
    let after = openFiles(child);
    for (let wait = 0; wait < 100 && after > before; ++wait) {
      await new Promise((done) => setTimeout(done, 50));
      after = openFiles(child);
    }
    assert.equal(after, before, 'open files after 500 downloads cut off');
    assert.equal((await fetchRaw(port, '/game.data')).body, 'data', 'still serving');
  } finally {
    child.kill();
  }
});

test('an unreadable file and a file removed while asked for are answered, and the server stays up', async () => {
  const {child, port} = await start();
  try {
    const locked = join(site, 'locked.data');
    writeFileSync(locked, 'locked');
    chmodSync(locked, 0o000);
    if (asRoot) chownSync(locked, 0, 0);
    assert.equal((await fetchRaw(port, '/locked.data')).status, 403);

    // As while the page is rebuilt: a file comes and goes under a stream of requests for it.
    const flicker = join(site, 'flicker.js');
    const statuses = new Set();
    for (let i = 0; i < 300; ++i) {
      if (i % 2) writeFileSync(flicker, 'x'.repeat(1000));
      const asked = fetchRaw(port, '/flicker.js');
      if (i % 3 === 0) try { unlinkSync(flicker); } catch {}
      statuses.add((await asked).status);
    }
    for (const status of statuses) assert.ok([200, 404].includes(status), `answered ${status}`);
    assert.equal(child.exitCode, null, 'the server is still running');
    assert.equal((await fetchRaw(port, '/game.data')).body, 'data', 'and still serving');
  } finally {
    child.kill();
  }
});

test('listens on another loopback address when given one', async () => {
  const {child, host, port} = await start('0', '127.0.0.2');
  try {
    assert.equal(host, '127.0.0.2');
    assert.equal((await fetchRaw(port, '/game.data', 'GET', '127.0.0.2')).body, 'data');
    await assert.rejects(fetchRaw(port, '/', 'GET', '127.0.0.1'), /ECONNREFUSED/, 'and only there');
  } finally {
    child.kill();
  }
});

test('refuses bad arguments with a message, before serving anything', () => {
  const cases = [
    // arguments, exit status, what the message says
    [[], 2, /usage: serve FOLDER/],
    [[site, 'eighty'], 2, /PORT must be a whole number from 0 to 65535 in decimal digits[^]*PORT: 0 … 65535/],
    [[site, '70000'], 2, /PORT must be/],
    [[site, ''], 2, /PORT must be/],
    [[site, '0x1f90'], 2, /PORT must be/],
    [[site, '1e3'], 2, /PORT must be/],
    [[site, ' 80'], 2, /PORT must be/],
    [[site, '80 '], 2, /PORT must be/],
    [[site, '-1'], 2, /PORT must be/],
    [[site, '0', '-5'], 2, /MAX_AGE must be[^]*MAX_AGE: seconds/],
    [[site, '0', '1e3'], 2, /MAX_AGE must be/],
    [[site, '0', '0', '0.0.0.0'], 2, /ADDRESS must be a loopback address/],
    [[site, '0', '0', '::'], 2, /ADDRESS must be a loopback address/],
    [[site, '0', '0', '192.168.1.20'], 2, /ADDRESS must be a loopback address/],
    [[site, '0', '0', 'example.com'], 2, /ADDRESS must be a loopback address/],
    [[site, '0', '0', ''], 2, /ADDRESS must be a loopback address/],
    [[site, '0', '0', '127.0.0.1', 'more'], 2, /too many arguments/],
    [[join(top, 'nowhere'), '0'], 1, /nowhere: .*build the page with scripts\/web/],
    [[join(top, 'secret.txt'), '0'], 1, /secret\.txt: not a folder/],
  ];
  for (const [args, status, message] of cases) {
    const run = spawnSync(process.execPath, [server, ...args], {encoding: 'utf8', timeout: 10000});
    assert.equal(run.status, status, `${args.join(' ')}: exit status`);
    assert.match(run.stderr, message, `${args.join(' ')}: message`);
  }
});
