// The collector: what it refuses and why, that nothing it is sent stops it, each event id kept once
// (across batches, copies and restarts), the day files, no answer before its batch is on disk, and the
// settings document.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import zlib from 'node:zlib';
import net from 'node:net';
import { startCollector } from '../../scripts/collector/collect.mjs';

const quiet = () => {};
let n = 0;
export function event(overrides = {}) {
  n++;
  const id = `00000000-0000-4000-8000-${String(n).padStart(12, '0')}`;
  return { event_id: id, install_id: 'inst', session: '1', seq: n, client_time: 1798765432101, time: 1.5,
    service: 'progression_analytics', kind: 'design', name: `E${n}`, fields: {}, ...overrides };
}

async function withCollector(options, run) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'numroll-collector-'));
  const collector = await startCollector({ port: 0, dir, settings: null, clickhouse: null, table: 'numroll.events',
    fault: null, faultCount: Infinity, slowMs: 0, ...options }, quiet);
  const url = `http://127.0.0.1:${collector.port}`;
  try {
    await run({ url, dir, collector });
  } finally {
    await collector.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const post = (url, body, headers = {}) => fetch(`${url}/v1/events`, { method: 'POST', body, headers });
const kept = (dir) => fs.readdirSync(dir).filter((f) => f.endsWith('.ndjson'))
  .flatMap((f) => fs.readFileSync(path.join(dir, f), 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l)));

test('bad batches are refused with 400 and a reason, and the collector goes on', async () => {
  await withCollector({}, async ({ url, dir }) => {
    const cases = [
      ['not json', 'not JSON'],
      ['[1,2]', 'expected an object'],
      ['{"events":{}}', 'events: expected an array'],
      ['{"events":[]}', 'the batch is empty'],
      [JSON.stringify({ events: Array.from({ length: 1001 }, () => event()) }), 'more than 1000'],
      [JSON.stringify({ events: [event(), 7] }), 'events[1]: expected an object'],
      [JSON.stringify({ events: [event({ event_id: 'abc' })] }), 'events[0].event_id: expected a UUID'],
      [JSON.stringify({ events: [(({ seq, ...e }) => e)(event())] }), 'events[0]: missing "seq"'],
      [JSON.stringify({ events: [event({ seq: 0 })] }), 'events[0].seq'],
      [JSON.stringify({ events: [event({ seq: '3' })] }), 'events[0].seq'],
      [JSON.stringify({ events: [event({ service: 'other' })] }), 'events[0].service'],
      [JSON.stringify({ events: [event({ fields: [] })] }), 'events[0].fields: expected an object'],
      [JSON.stringify({ events: [event({ name: 'x'.repeat(5000) })] }), 'events[0].name'],
      [JSON.stringify({ events: [event({ session: 'one' })] }), 'events[0].session'],
      [Buffer.alloc(2 << 20, 32), 'over the limit'],
      [Buffer.from([0x1f, 0x8b, 1, 2, 3, 4]), 'gzip body is damaged'],
      [zlib.gzipSync(Buffer.alloc(8 << 20, 32)), 'inflates past'],
    ];
    for (const [body, reason] of cases) {
      const answer = await post(url, body);
      assert.equal(answer.status, 400, reason);
      const { error } = await answer.json();
      assert.match(error, new RegExp(reason.replace(/[[\]().]/g, '\\$&')), `${reason}: ${error}`);
    }
    // A connection that sends garbage and hangs up mid-request costs nothing.
    await new Promise((resolve) => {
      const socket = net.connect(Number(new URL(url).port), '127.0.0.1', () => {
        socket.write('POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{"ev');
        setTimeout(() => socket.destroy(), 50);
      });
      socket.on('close', resolve);
      socket.on('error', resolve);
    });
    assert.equal((await fetch(`${url}/elsewhere`)).status, 404);
    assert.equal((await fetch(`${url}/v1/events`)).status, 405);
    assert.deepEqual(kept(dir), [], 'nothing of a refused batch is kept');
    const good = await post(url, zlib.gzipSync(JSON.stringify({ events: [event()] })), { 'content-encoding': 'gzip' });
    assert.equal(good.status, 200);
    assert.deepEqual(await good.json(), { accepted: 1, duplicates: 0 });
  });
});

test('each event id is kept once: repeated batches, copies inside a batch, and after a restart', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'numroll-collector-'));
  try {
    const a = event(), b = event(), c = event();
    const options = { port: 0, dir, settings: null, clickhouse: null, table: 'x', fault: null, faultCount: 0, slowMs: 0 };
    let collector = await startCollector(options, quiet);
    let url = `http://127.0.0.1:${collector.port}`;
    assert.deepEqual(await (await post(url, JSON.stringify({ events: [a, b] }))).json(), { accepted: 2, duplicates: 0 });
    // Two copies of one batch at once, as a retry racing a slow answer sends them.
    const both = await Promise.all([1, 2].map(() => post(url, JSON.stringify({ events: [b, c, c] })).then((r) => r.json())));
    assert.equal(both[0].accepted + both[1].accepted, 1);
    await collector.close();
    collector = await startCollector(options, quiet);
    url = `http://127.0.0.1:${collector.port}`;
    assert.deepEqual(await (await post(url, JSON.stringify({ events: [a, c] }))).json(), { accepted: 0, duplicates: 2 });
    await collector.close();
    const lines = kept(dir);
    assert.deepEqual(lines.map((e) => e.event_id).sort(), [a, b, c].map((e) => e.event_id).sort());
    const day = new Date().toISOString().slice(0, 10);
    assert.ok(fs.existsSync(path.join(dir, `events-${day}.ndjson`)), 'one file a day, named by it');
    for (const line of lines) assert.ok(Number.isSafeInteger(line.received_at));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('faults: 500 and 429 keep nothing, drop keeps the batch but loses the answer, slow answers late', async () => {
  for (const [fault, status] of [['500', 500], ['429', 429]]) {
    await withCollector({ fault, faultCount: 1 }, async ({ url, dir }) => {
      const answer = await post(url, JSON.stringify({ events: [event()] }));
      assert.equal(answer.status, status);
      assert.deepEqual(kept(dir), []);
      assert.equal((await post(url, JSON.stringify({ events: [event()] }))).status, 200, 'only the first');
    });
  }
  await withCollector({ fault: 'drop', faultCount: 1 }, async ({ url, dir }) => {
    await assert.rejects(post(url, JSON.stringify({ events: [event()] })));
    assert.equal(kept(dir).length, 1);
  });
  await withCollector({ fault: 'slow', slowMs: 300 }, async ({ url }) => {
    const start = Date.now();
    assert.equal((await post(url, JSON.stringify({ events: [event()] }))).status, 200);
    assert.ok(Date.now() - start >= 290);
  });
});

// Each fsync the collector asks for, held until the test lets it run: what it syncs, a file or a folder.
function holdSyncs() {
  const real = fs.fsync;
  const held = [];
  const synced = [];
  fs.fsync = (fd, done) => held.push(() => {
    const stat = fs.fstatSync(fd);
    synced.push({ ino: stat.ino, folder: stat.isDirectory() });
    real(fd, done);
  });
  return {
    held, synced,
    releaseAll: () => held.splice(0).forEach((run) => run()),
    restore: () => { fs.fsync = real; },
  };
}
async function until(check, what = 'a sync asked for') {
  const deadline = Date.now() + 5000;
  while (!check()) {
    if (Date.now() > deadline) assert.fail(`waited 5 s for ${what}`);
    await new Promise((r) => setTimeout(r, 5));
  }
}

// A power cut must not lose a batch the collector has answered: the answer waits for the day file's
// fsync, and the folder's when the file is new. Batches that arrive while a sync runs share the next one.
test('a batch is answered only once it is on disk, and batches arriving together share one sync', async () => {
  const syncs = holdSyncs();
  try {
    await withCollector({}, async ({ url, dir }) => {
      const answered = [];
      const send = (events, n) => post(url, JSON.stringify({ events })).then(async (r) => {
        answered.push(n);
        return { status: r.status, body: await r.json() };
      });
      const first = send([event()], 'first');
      await until(() => syncs.held.length > 0);
      assert.equal(kept(dir).length, 1, 'written before its sync');
      await new Promise((r) => setTimeout(r, 100));
      assert.deepEqual(answered, [], 'not answered while its day file is not on disk');
      // The new day file's sync runs, then its folder's, and only then comes the answer.
      syncs.releaseAll();
      await until(() => syncs.held.length > 0);
      assert.deepEqual(answered, [], 'not answered before the folder that names the new file is on disk');
      // Meanwhile, more senders: written at once, they wait together for the next sync.
      const day = fs.readdirSync(dir).find((f) => f.endsWith('.ndjson'));
      const others = [1, 2, 3, 4, 5].map((n) => send([event(), event()], n));
      await until(() => kept(dir).length === 11, 'the five batches written');
      syncs.releaseAll();
      assert.deepEqual((await first).body, { accepted: 1, duplicates: 0 });
      const file = fs.statSync(path.join(dir, day)).ino, folder = fs.statSync(dir).ino;
      assert.deepEqual(syncs.synced, [{ ino: file, folder: false }, { ino: folder, folder: true }]);
      await until(() => syncs.held.length > 0);
      assert.equal(answered.length, 1, 'the others wait for their own sync');
      syncs.releaseAll();
      for (const other of await Promise.all(others)) assert.deepEqual(other.body, { accepted: 2, duplicates: 0 });
      assert.deepEqual(syncs.synced.slice(2), [{ ino: file, folder: false }], 'five batches, one sync of the file it knew');
    });
  } finally {
    syncs.restore();
  }
});

test('a sync that fails answers 503, and the batch sent again is written again, not taken as kept', async () => {
  const real = fs.fsync;
  let failures = 1;
  fs.fsync = (fd, done) => (failures-- > 0 ? setImmediate(() => done(Object.assign(new Error('EIO: i/o error'), { code: 'EIO' }))) : real(fd, done));
  try {
    await withCollector({}, async ({ url, dir }) => {
      const body = JSON.stringify({ events: [event()] });
      assert.equal((await post(url, body)).status, 503);
      const again = await post(url, body);
      assert.equal(again.status, 200);
      assert.deepEqual(await again.json(), { accepted: 1, duplicates: 0 });
      assert.equal(new Set(kept(dir).map((e) => e.event_id)).size, 1);
    });
  } finally {
    fs.fsync = real;
  }
});

test('the settings document is served to a fetch with the app and user attributes', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'numroll-settings-'));
  const file = path.join(dir, 'settings.json');
  fs.writeFileSync(file, '{"interstitialEveryFailures": 2}');
  try {
    await withCollector({ settings: file }, async ({ url }) => {
      const body = JSON.stringify({ install_id: 'i', app: {}, user: {} });
      const answer = await fetch(`${url}/v1/settings`, { method: 'POST', body });
      assert.equal(answer.status, 200);
      assert.deepEqual(await answer.json(), { interstitialEveryFailures: 2 });
      assert.equal((await fetch(`${url}/v1/settings`, { method: 'POST', body: '{"app":3}' })).status, 400);
    });
    fs.writeFileSync(file, '[1]');
    await assert.rejects(startCollector({ port: 0, dir, settings: file }, quiet), /expected a JSON object/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
