// Telemetry as phones upload it, made from the recorded runs of tests/runs: every run is one session of
// its own install, its events given ids, sequence numbers and client times as the game gives them.
import fs from 'node:fs';
import path from 'node:path';

const root = path.resolve(import.meta.dirname, '../..');
const SERVICES = ['progression_analytics', 'event_analytics', 'event_reporting'];

// The events of each recorded run, in the order of their game time.
export function recordedRuns() {
  const runs = [];
  for (const name of fs.readdirSync(path.join(root, 'tests/runs')).sort()) {
    const events = SERVICES.flatMap((s) => {
      const file = path.join(root, 'tests/runs', name, `${s}.jsonl`);
      return fs.existsSync(file) ? fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l)) : [];
    });
    if (events.length) runs.push(events.sort((a, b) => a.time - b.time));
  }
  return runs;
}

const hex = (n, width) => n.toString(16).padStart(width, '0');

// Run `run`'s events as install `install`'s session `session` uploads them.
export function uploaded(run, install, session) {
  return run.map((e, i) => ({
    event_id: `${hex(install, 8)}-${hex(session & 0xffff, 4)}-4${hex(i >> 12 & 0xfff, 3)}-8${hex(i & 0xfff, 3)}-${hex(session, 12)}`,
    install_id: `install-${install}`, session: String(session), seq: i + 1, client_time: 1798765432101 + i * 250,
    time: e.time, service: e.service, kind: e.kind, name: e.name, fields: e.fields,
  }));
}

export function batches(events, size = 100) {
  const out = [];
  for (let i = 0; i < events.length; i += size) out.push(events.slice(i, i + size));
  return out;
}
