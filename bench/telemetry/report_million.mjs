// The telemetry report over one million uploaded events, on the collector's files and on ClickHouse
// (one server with the collector's table), timed side by side. The events are the recorded runs played
// by as many installs as it takes.
//   node bench/telemetry/report_million.mjs [EVENTS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { query, runSchema, startServers } from '../../scripts/clickhouse/servers.mjs';
import { recordedRuns, uploaded } from '../../tests/scripts/telemetry_sample.mjs';

const wanted = Number(process.argv[2] ?? 1000000);
const root = path.resolve(import.meta.dirname, '../..');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'numroll-million-'));
const files = path.join(work, 'collected');
fs.mkdirSync(files);
const cluster = await startServers(1);
try {
  await runSchema(cluster.urls[0], path.join(root, 'scripts/clickhouse/schema.sql'));
  const runs = recordedRuns();
  const out = fs.openSync(path.join(files, 'events-2027-01-01.ndjson'), 'w');
  let written = 0, session = 0;
  for (let install = 1; written < wanted; install++) {
    const rows = [];
    for (const run of runs) {
      session++;
      for (const e of uploaded(run, install, session)) {
        if (written + rows.length >= wanted) break;
        rows.push({ ...e, received_at: 1798765432101 });
      }
    }
    fs.writeSync(out, rows.map((r) => JSON.stringify(r)).join('\n') + '\n');
    const body = rows.map((r) => JSON.stringify({ ...r, fields: JSON.stringify(r.fields) })).join('\n');
    await query(cluster.urls[0], `INSERT INTO numroll.events FORMAT JSONEachRow\n${body}`);
    written += rows.length;
  }
  fs.closeSync(out);
  const time = (args) => {
    const start = process.hrtime.bigint();
    execFileSync('/usr/bin/python3', [path.join(root, 'scripts/report.py'), 'telemetry', ...args], { stdio: 'ignore' });
    return Number(process.hrtime.bigint() - start) / 1e9;
  };
  const onFiles = time([files, '--out', path.join(work, 'out-files')]);
  const onClickHouse = time(['--clickhouse', cluster.urls[0], '--out', path.join(work, 'out-clickhouse')]);
  const size = fs.statSync(path.join(files, 'events-2027-01-01.ndjson')).size;
  console.log(JSON.stringify({ events: written, ndjsonMiB: +(size / 1048576).toFixed(1),
    filesSeconds: +onFiles.toFixed(2), clickhouseSeconds: +onClickHouse.toFixed(2) }));
} finally {
  await cluster.stop();
  fs.rmSync(work, { recursive: true, force: true });
}
