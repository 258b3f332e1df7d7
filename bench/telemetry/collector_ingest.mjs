// Events per second the collector takes on this machine: CLIENTS senders post gzip batches of 100
// events (as the game sends them) for SECONDS, each waiting for its answer before the next.
//   node bench/telemetry/collector_ingest.mjs [CLIENTS] [SECONDS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { recordedRuns, uploaded, batches } from '../../tests/scripts/telemetry_sample.mjs';

const clients = Number(process.argv[2] ?? 8);
const seconds = Number(process.argv[3] ?? 10);
const root = path.resolve(import.meta.dirname, '../..');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'numroll-ingest-'));
// The collector in a process of its own, as a studio runs it.
const collector = spawn(process.execPath, [path.join(root, 'scripts/collector/collect.mjs'), '--port', '0', '--dir', dir],
  { stdio: ['ignore', 'pipe', 'ignore'] });
const [line] = await once(collector.stdout, 'data');
const url = String(line).match(/http:\/\/127\.0\.0\.1:\d+/)[0];
collector.stdout.resume();

const run = recordedRuns().flat();
let session = 0;
const nextBody = (client) => {
  session++;
  return batches(uploaded(run, client + 1, session), 100).map((b) => zlib.gzipSync(JSON.stringify({ events: b })));
};
let events = 0, bytes = 0;
const end = Date.now() + seconds * 1000;
await Promise.all(Array.from({ length: clients }, async (_, client) => {
  while (Date.now() < end) {
    for (const body of nextBody(client)) {
      const answer = await fetch(`${url}/v1/events`, { method: 'POST', body, headers: { 'content-encoding': 'gzip' } });
      const { accepted } = await answer.json();
      events += accepted;
      bytes += body.length;
      if (Date.now() >= end) break;
    }
  }
}));
collector.kill('SIGTERM');
await once(collector, 'exit');
fs.rmSync(dir, { recursive: true, force: true });
console.log(JSON.stringify({ clients, seconds, events, eventsPerSecond: Math.round(events / seconds),
  gzipMiBPerSecond: +(bytes / seconds / 1048576).toFixed(2) }));
