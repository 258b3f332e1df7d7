// The collector forwarding to ClickHouse for real: two servers on loopback ports as the two shards of
// one Distributed table, started and stopped here. Every recorded run uploaded through the collector
// (some batches twice) lands once, spread over both shards, and the telemetry report worked out by
// ClickHouse gives the same figures as the report on the collector's files.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { startCollector } from '../../scripts/collector/collect.mjs';
import { query, runSchema, startServers } from '../../scripts/clickhouse/servers.mjs';
import { batches, recordedRuns, uploaded } from './telemetry_sample.mjs';

const root = path.resolve(import.meta.dirname, '../..');

// The tables of a report page, which hold its figures.
function tables(page) {
  return [...fs.readFileSync(page, 'utf8').matchAll(/<table[\s\S]*?<\/table>/g)].map((m) => m[0]);
}

function report(args) {
  return execFileSync('/usr/bin/python3', [path.join(root, 'scripts/report.py'), 'telemetry', ...args], { encoding: 'utf8' }).trim();
}

test('two shards behind one Distributed table hold each event once and give the files\' figures', { timeout: 240000 }, async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'numroll-cluster-'));
  const cluster = await startServers(2);
  let collector;
  try {
    for (const url of cluster.urls) await runSchema(url, path.join(root, 'scripts/clickhouse/cluster.sql'));
    collector = await startCollector({ port: 0, dir: path.join(work, 'collected'), settings: null, clickhouse: cluster.urls[0],
      table: 'numroll.events', fault: null, faultCount: 0, slowMs: 0 }, () => {});
    const url = `http://127.0.0.1:${collector.port}`;
    let sent = 0;
    const runs = recordedRuns();
    for (let player = 1; player <= 3; player++) {
      for (const [i, run] of runs.entries()) {
        const events = uploaded(run, player, i + 1);
        sent += events.length;
        for (const [k, batch] of batches(events).entries()) {
          const copies = k % 3 === 0 ? 2 : 1; // a lost answer: the same batch again
          for (let c = 0; c < copies; c++) {
            const answer = await fetch(`${url}/v1/events`, { method: 'POST', body: JSON.stringify({ events: batch }) });
            assert.equal(answer.status, 200, await answer.text());
          }
        }
      }
    }
    const total = Number(await query(cluster.urls[0], 'SELECT count() FROM numroll.events'));
    const unique = Number(await query(cluster.urls[0], 'SELECT uniqExact(event_id) FROM numroll.events'));
    assert.equal(unique, sent);
    assert.equal(total, sent, 'the collector forwards each id once');
    const shards = await Promise.all(cluster.urls.map(async (u) => Number(await query(u, 'SELECT count() FROM numroll.events_local'))));
    assert.equal(shards[0] + shards[1], sent);
    for (const n of shards) assert.ok(n > sent / 4, `both shards hold a share: ${shards}`);

    const fromFiles = report([path.join(work, 'collected'), '--out', path.join(work, 'files')]);
    const fromClickHouse = report(['--clickhouse', cluster.urls[0], '--out', path.join(work, 'clickhouse')]);
    const expected = tables(fromFiles);
    assert.ok(expected.length >= 3);
    assert.deepEqual(tables(fromClickHouse), expected);
    assert.match(fs.readFileSync(fromClickHouse, 'utf8'), new RegExp(`${sent} events from ${runs.length * 3} sessions from ClickHouse`));
  } finally {
    await collector?.close();
    await cluster.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
});
