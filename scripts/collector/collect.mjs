// The studio's telemetry collector: takes the game's batches on 127.0.0.1, checks them, keeps each event
// id once, appends the events to one NDJSON file a day (a batch is answered once it is on disk), serves
// the remote settings document and can forward every new event to ClickHouse. Node's own http, no
// framework. See scripts/collect --help.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { pathToFileURL } from 'node:url';
import { checkBatch, checkSettingsRequest } from './batch.mjs';

const USAGE = `usage: scripts/collect [--port N] [--dir DIR] [--settings FILE] [--clickhouse URL] [--clickhouse-table DB.TABLE]
                       [--fault 500|429|slow|drop] [--fault-count N] [--slow-ms MS]
  --port N            the port on 127.0.0.1 (default 8787; 0 takes a free one, printed on the first line)
  --dir DIR           where the day files events-YYYY-MM-DD.ndjson go (default ./collected)
  --settings FILE     the remote settings document (a JSON object) served at /v1/settings (default {})
  --clickhouse URL    also forward new events to ClickHouse's HTTP interface (http://127.0.0.1:8123)
  --clickhouse-table  the table to insert into (default numroll.events)
  --fault KIND        answer batches with 500 or 429, answer them slowly, or drop the connection after
                      taking them (the answer is lost); --fault-count N limits it to the first N batches`;

export const LIMITS = { bodyBytes: 1 << 20, inflatedBytes: 4 << 20, settingsBytes: 64 << 10 };

function parseArgs(argv) {
  const o = { port: 8787, dir: 'collected', settings: null, clickhouse: null, table: 'numroll.events',
    fault: null, faultCount: Infinity, slowMs: 2000 };
  const need = (i, name) => {
    if (i + 1 >= argv.length) throw new Error(`${name}: needs a value`);
    return argv[i + 1];
  };
  const whole = (text, name, min) => {
    if (!/^\d+$/.test(text) || Number(text) < min) throw new Error(`${name}: expected a whole number from ${min}, got '${text}'`);
    return Number(text);
  };
  for (let i = 0; i < argv.length; i += 2) {
    const a = argv[i];
    if (a === '--help') { console.log(USAGE); process.exit(0); }
    const v = need(i, a);
    if (a === '--port') { o.port = whole(v, a, 0); if (o.port > 65535) throw new Error(`--port: ${v} is past 65535`); }
    else if (a === '--dir') o.dir = v;
    else if (a === '--settings') o.settings = v;
    else if (a === '--clickhouse') {
      if (!/^https?:\/\/[^\s]+$/.test(v)) throw new Error(`--clickhouse: expected an http:// or https:// address`);
      o.clickhouse = v.replace(/\/+$/, '');
    } else if (a === '--clickhouse-table') {
      if (!/^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)?$/.test(v)) throw new Error(`--clickhouse-table: expected NAME or DB.NAME, got '${v}'`);
      o.table = v;
    } else if (a === '--fault') {
      if (!['500', '429', 'slow', 'drop'].includes(v)) throw new Error(`--fault: expected 500, 429, slow or drop, got '${v}'`);
      o.fault = v;
    } else if (a === '--fault-count') o.faultCount = whole(v, a, 0);
    else if (a === '--slow-ms') o.slowMs = whole(v, a, 0);
    else throw new Error(`unknown option '${a}'\n${USAGE}`);
  }
  return o;
}

function loadSettings(file) {
  if (!file) return '{}';
  const text = fs.readFileSync(file, 'utf8');
  let doc;
  try { doc = JSON.parse(text); } catch (e) { throw new Error(`${file}: not JSON: ${e.message}`); }
  if (!doc || typeof doc !== 'object' || Array.isArray(doc)) throw new Error(`${file}: expected a JSON object of settings`);
  return JSON.stringify(doc);
}

// Every event id already in the day files: a restarted collector still keeps each id once.
function loadSeen(dir) {
  const seen = new Set();
  for (const name of fs.readdirSync(dir).filter((n) => /^events-\d{4}-\d{2}-\d{2}\.ndjson$/.test(n)).sort()) {
    const text = fs.readFileSync(path.join(dir, name), 'utf8');
    for (const line of text.split('\n')) {
      if (!line) continue;
      try { seen.add(JSON.parse(line).event_id); } catch { /* a line cut by a crash: its batch was never answered */ }
    }
  }
  return seen;
}

const fsyncOf = (fd) => new Promise((resolve, reject) => fs.fsync(fd, (e) => (e ? reject(e) : resolve())));

async function syncFolder(dir) {
  const fd = fs.openSync(dir, 'r');
  try { await fsyncOf(fd); } finally { fs.closeSync(fd); }
}

// `dir`, made where missing: each folder made is on disk with its name in its parent.
async function makeFolder(dir) {
  const first = fs.mkdirSync(dir, { recursive: true });
  if (!first) return;
  const top = path.dirname(path.resolve(first));
  for (let d = path.resolve(dir); ; d = path.dirname(d)) {
    await syncFolder(d);
    if (d === top) break;
  }
}

// The day files, appended to at once and made durable in groups: `durable(lost)` resolves once everything
// written before it was called is on disk, or calls `lost` and rejects. One fsync serves every batch
// written while the one before it ran, so senders that arrive together share it. A day file made since the last sync also needs its
// folder synced, or the file's name could be lost with it.
function dayFiles(dir) {
  const files = new Map(); // day -> fd
  const written = new Set(); // fds appended to since the running sync took its list
  let folderChanged = false;
  let waiting = []; // {resolve, reject, lost} of the calls that the next sync answers
  let running = null;

  async function syncAll() {
    while (waiting.length) {
      const group = waiting;
      waiting = [];
      const fds = [...written];
      written.clear();
      const folder = folderChanged;
      folderChanged = false;
      try {
        await Promise.all(fds.map(fsyncOf));
        if (folder) await syncFolder(dir);
        for (const w of group) w.resolve();
      } catch (e) {
        // What this sync should have kept may be gone: so may what the next one was to cover, whose
        // writes can share its pages. Every call still waiting is told at once (before any other batch
        // is taken), and its sender sends again.
        for (const w of [...group, ...waiting.splice(0)]) {
          w.lost();
          w.reject(e);
        }
      }
    }
    running = null;
  }

  return {
    append(day, text) {
      if (!files.has(day)) {
        const file = path.join(dir, `events-${day}.ndjson`);
        let fd;
        try {
          fd = fs.openSync(file, 'ax');
          folderChanged = true;
        } catch (e) {
          if (e.code !== 'EEXIST') throw e;
          fd = fs.openSync(file, 'a');
        }
        files.set(day, fd);
      }
      const fd = files.get(day);
      fs.writeSync(fd, text);
      written.add(fd);
    },
    durable(lost) {
      const done = new Promise((resolve, reject) => waiting.push({ resolve, reject, lost }));
      running ??= syncAll();
      return done;
    },
    async close() {
      await running;
      for (const fd of files.values()) fs.closeSync(fd);
      files.clear();
    },
  };
}

function readBody(req, limit) {
  return new Promise((resolve, reject) => {
    const declared = Number(req.headers['content-length'] ?? 0);
    if (declared > limit) return reject(new Error(`the body of ${declared} bytes is over the limit of ${limit}`));
    const chunks = [];
    let size = 0;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > limit) { reject(new Error(`the body is over the limit of ${limit} bytes`)); req.destroy(); return; }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
    // A sender that hangs up half-way: nothing to answer.
    req.on('close', () => { if (!req.complete) reject(new Error('the sender hung up before the end of the body')); });
  });
}

// gzip by its header or by its magic bytes (a beacon cannot say Content-Encoding).
function inflate(req, body) {
  const gzip = req.headers['content-encoding'] === 'gzip' || (body.length > 2 && body[0] === 0x1f && body[1] === 0x8b);
  if (!gzip) return body;
  try {
    return zlib.gunzipSync(body, { maxOutputLength: LIMITS.inflatedBytes });
  } catch (e) {
    throw new Error(e.code === 'ERR_BUFFER_TOO_LARGE' ? `the batch inflates past ${LIMITS.inflatedBytes} bytes` : 'the gzip body is damaged');
  }
}

function send(res, status, doc, headers = {}) {
  if (res.destroyed || res.headersSent) return;
  const body = JSON.stringify(doc);
  res.writeHead(status, { 'content-type': 'application/json', 'content-length': Buffer.byteLength(body),
    'access-control-allow-origin': '*', ...headers });
  res.end(body);
}

export async function startCollector(options, log = (line) => console.log(line)) {
  await makeFolder(options.dir);
  const settings = loadSettings(options.settings);
  const seen = loadSeen(options.dir);
  let faultsLeft = options.faultCount;
  const files = dayFiles(options.dir);
  // Batches are taken one after another, so two copies of one batch arriving together keep each id once.
  let chain = Promise.resolve();
  const stats = { batches: 0, events: 0, duplicates: 0, refused: 0 };

  async function forward(rows) {
    const query = `INSERT INTO ${options.table} FORMAT JSONEachRow`;
    const body = rows.map((r) => JSON.stringify({ ...r, fields: JSON.stringify(r.fields) })).join('\n');
    // Synchronous on a Distributed table: acknowledged only once every shard holds its rows.
    const answer = await fetch(`${options.clickhouse}/?query=${encodeURIComponent(query)}&insert_distributed_sync=1`, { method: 'POST', body });
    if (!answer.ok) throw new Error(`ClickHouse answered ${answer.status}: ${(await answer.text()).slice(0, 200)}`);
  }

  async function take(events) {
    const fresh = [];
    const ids = new Set();
    for (const e of events) {
      if (seen.has(e.event_id) || ids.has(e.event_id)) continue;
      ids.add(e.event_id);
      fresh.push(e);
    }
    const now = Date.now();
    const rows = fresh.map((e) => ({ ...e, received_at: now }));
    if (rows.length && options.clickhouse) await forward(rows);
    if (rows.length) {
      const day = new Date(now).toISOString().slice(0, 10);
      files.append(day, rows.map((r) => JSON.stringify(r)).join('\n') + '\n');
    }
    for (const id of ids) seen.add(id);
    return { accepted: rows.length, duplicates: events.length - rows.length, ids };
  }

  async function events(req, res) {
    let body;
    try {
      body = inflate(req, await readBody(req, LIMITS.bodyBytes));
    } catch (e) {
      stats.refused++;
      log(`refused a batch: ${e.message}`);
      return send(res, 400, { error: e.message }, { connection: 'close' });
    }
    const checked = checkBatch(body);
    if (checked.error) {
      stats.refused++;
      log(`refused a batch of ${body.length} bytes: ${checked.error}`);
      return send(res, 400, { error: checked.error });
    }
    const fault = options.fault && faultsLeft > 0 ? options.fault : null;
    if (fault) faultsLeft--;
    if (fault === '500') return send(res, 500, { error: 'told to fail' });
    if (fault === '429') return send(res, 429, { error: 'told to say too many' }, { 'retry-after': '1' });
    let result;
    try {
      result = await (chain = chain.then(() => take(checked.events), () => take(checked.events)));
    } catch (e) {
      log(`could not keep a batch of ${checked.events.length} events: ${e.message}`);
      return send(res, 503, { error: 'the batch could not be kept; send it again' });
    }
    // Answered once on disk, as are the earlier copies of the ids it found already taken. Lost, its new
    // ids are forgotten, so that the batch sent again is written again.
    try {
      await files.durable(() => { for (const id of result.ids) seen.delete(id); });
    } catch (e) {
      log(`could not bring a batch of ${checked.events.length} events to disk: ${e.message}`);
      return send(res, 503, { error: 'the batch could not be kept; send it again' });
    }
    stats.batches++;
    stats.events += result.accepted;
    stats.duplicates += result.duplicates;
    log(`batch: ${checked.events.length} events, ${result.accepted} new, ${result.duplicates} already kept, ${body.length} bytes`);
    if (fault === 'drop') return res.socket?.destroy();
    if (fault === 'slow') await new Promise((r) => setTimeout(r, options.slowMs));
    send(res, 200, { accepted: result.accepted, duplicates: result.duplicates });
  }

  async function settingsRequest(req, res) {
    if (req.method === 'POST') {
      let body;
      try { body = await readBody(req, LIMITS.settingsBytes); } catch (e) { return send(res, 400, { error: e.message }, { connection: 'close' }); }
      const error = checkSettingsRequest(body);
      if (error) return send(res, 400, { error });
    }
    res.writeHead(200, { 'content-type': 'application/json', 'content-length': Buffer.byteLength(settings),
      'access-control-allow-origin': '*' });
    res.end(settings);
  }

  const server = http.createServer((req, res) => {
    const route = (req.url ?? '').split('?')[0];
    // The page posts from its own origin with a gzip body: the browser asks first.
    if (req.method === 'OPTIONS' && (route === '/v1/events' || route === '/v1/settings')) {
      res.writeHead(204, { 'access-control-allow-origin': '*', 'access-control-allow-methods': 'POST, GET',
        'access-control-allow-headers': 'content-type, content-encoding', 'access-control-max-age': '600' });
      return res.end();
    }
    const handle = route === '/v1/events' && req.method === 'POST' ? events(req, res)
      : route === '/v1/settings' && (req.method === 'POST' || req.method === 'GET') ? settingsRequest(req, res)
        : route === '/v1/events' || route === '/v1/settings' ? send(res, 405, { error: `${req.method} is not taken here` })
          : send(res, 404, { error: 'no such path: /v1/events and /v1/settings are served' });
    Promise.resolve(handle).catch((e) => {
      log(`a request failed: ${e.message}`);
      send(res, 500, { error: 'the collector failed on this request' });
    });
  });
  server.headersTimeout = 10000;
  server.requestTimeout = 30000;
  server.on('clientError', (_e, socket) => socket.destroy());
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port, '127.0.0.1', resolve);
  });
  return {
    port: server.address().port,
    stats,
    close: () => new Promise((resolve, reject) => {
      server.close(() => files.close().then(resolve, reject));
      server.closeAllConnections();
    }),
  };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`collect: ${e.message}`);
    process.exit(2);
  }
  try {
    const collector = await startCollector(options);
    console.log(`collector: listening on http://127.0.0.1:${collector.port}, keeping events in ${path.resolve(options.dir)}` +
      (options.clickhouse ? `, forwarding to ClickHouse` : '') + (options.fault ? `, fault ${options.fault}` : ''));
    const stop = async () => { await collector.close(); process.exit(0); };
    process.on('SIGTERM', stop);
    process.on('SIGINT', stop);
  } catch (e) {
    console.error(`collect: ${e.message}`);
    process.exit(1);
  }
}
