// The game's uploader through a faulty pipe: for each fault the collector can be told to play (500,
// 429, slow answers, dropped connections), launches of a level are played on one data folder until
// the collector holds every event the game logged, each exactly once, in at most six launches.
// NUMROLL names the game (default: the release build).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { startCollector } from '../../scripts/collector/collect.mjs';

const root = path.resolve(import.meta.dirname, '../..');
const numroll = process.env.NUMROLL ?? path.join(root, 'build/release/app/numroll');

const lines = (file) => (fs.existsSync(file) ? fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l)) : []);
const keyOf = (e) => `${e.session}|${e.service}|${e.kind}|${e.name}|${e.time}|${JSON.stringify(e.fields)}`;

function launch(data, url) {
  const args = ['sim', '--scene', 'GamePlay', '--timeline', path.join(root, 'content/data/timelines/level1.json'),
    '--seconds', '19', '--quiet', '--data-dir', data];
  for (const key of ['progressionAnalyticsCollector', 'eventAnalyticsCollector', 'eventReportingCollector', 'remoteConfigCollector'])
    args.push('--config', `${key}=${url}`);
  return new Promise((resolve, reject) => {
    const child = spawn(numroll, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.on('error', reject);
    child.on('close', (code) => (code === 0 ? resolve(JSON.parse(out)) : reject(new Error(`numroll exited with ${code}`))));
  });
}

for (const fault of ['500', '429', 'slow', 'drop']) {
  test(`every event reaches the collector exactly once through fault ${fault}`, async () => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), `numroll-faults-${fault}-`));
    // The slow answers come after the game's last few seconds at exit, so the game gives them up.
    const collector = await startCollector({ port: 0, dir: path.join(work, 'collected'), settings: null, clickhouse: null,
      table: 'x', fault, faultCount: 2, slowMs: 4000 }, () => {});
    try {
      const url = `http://127.0.0.1:${collector.port}`;
      const data = path.join(work, 'data');
      let logged = [], collected = [];
      for (let n = 1; n <= 6; n++) {
        const summary = await launch(data, url);
        assert.equal(summary.errors, 0, 'a fault in the pipe is no error of the game');
        logged = ['progression_analytics', 'event_analytics', 'event_reporting'].flatMap((s) => lines(path.join(data, 'telemetry', `${s}.jsonl`)));
        collected = fs.readdirSync(path.join(work, 'collected')).flatMap((f) => lines(path.join(work, 'collected', f)));
        if (collected.length >= logged.length && n >= 2) break;
      }
      // (How many depends on when the remote settings arrive, which switches the adverts on.)
      assert.ok(logged.length > 13, `${logged.length} events logged: more than one launch's`);
      assert.equal(new Set(collected.map((e) => e.event_id)).size, collected.length, 'an event id twice');
      assert.deepEqual(collected.map(keyOf).sort(), logged.map(keyOf).sort(), 'the same events as the local files');
      // Each session's events are numbered 1, 2, … without a gap.
      const bySession = new Map();
      for (const e of collected) bySession.set(e.session, [...(bySession.get(e.session) ?? []), e]);
      for (const [session, events] of bySession)
        assert.deepEqual(events.map((e) => e.seq).sort((a, b) => a - b), events.map((_, i) => i + 1), `session ${session}`);
      assert.equal(new Set(collected.map((e) => e.install_id)).size, 1, 'one install');
    } finally {
      await collector.close();
      fs.rmSync(work, { recursive: true, force: true });
    }
  });
}
