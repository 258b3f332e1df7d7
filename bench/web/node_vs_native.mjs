// The Node build's simulation beside the native one: the main, hazards and endless runs, each played by
// both builds on fresh data folders. A run's start (the process, the wasm's compilation, the content and
// the first scene) is measured apart, as the same command stopped after one frame, and taken off, so the
// figures are the simulation's frames; the best of several plays of each, side by side with the ratio.
// A play ends when its summary is out: what a process does after it is no part of the game, and under
// Node it is long (V8 finishing the optimising compiles it has under way, up to a tenth of a second),
// which a page that goes on playing never waits for.
//   node bench/web/node_vs_native.mjs NATIVE_NUMROLL NODE_NUMROLL [PLAYS]
// (scripts/bench passes build/bench/app/numroll and build-node/numroll.)
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';

const [native, node, playsArgument = '5'] = process.argv.slice(2);
if (!native || !node) {
  console.error('usage: node bench/web/node_vs_native.mjs NATIVE_NUMROLL NODE_NUMROLL [PLAYS]');
  process.exit(2);
}
const plays = Number(playsArgument);
const timelines = join(dirname(fileURLToPath(import.meta.url)), '../../content/data/timelines');

// The endless run goes on past its timeline: its steady frames are what a long session costs.
const runs = [
  {name: 'main (first launch, 30.5 s)', args: ['sim', '--timeline', join(timelines, 'first_launch.json')], seconds: 32},
  {name: 'hazards (level 4, 30 s)', args: ['sim', '--scene', 'GamePlay', '--level', '3', '--timeline',
                                           join(timelines, 'hazards.json')], seconds: 30},
  {name: 'endless (600 s)', args: ['sim', '--scene', 'InfiniteMode', '--timeline', join(timelines, 'endless.json')],
   seconds: 600},
];

async function play(command, args) {
  const data = mkdtempSync(join(tmpdir(), 'numroll-bench-'));
  try {
    const start = process.hrtime.bigint();
    const child = spawn(command, [...args, '--quiet', '--data-dir', data]);
    let summary = '', stderr = '', end = start;
    child.stdout.setEncoding('utf8').on('data', (text) => {
      summary += text;
      end = process.hrtime.bigint();
    });
    child.stderr.setEncoding('utf8').on('data', (text) => stderr += text);
    const status = await new Promise((resolve) => child.on('close', resolve));
    if (status !== 0) throw new Error(`${command} ${args.join(' ')} failed: ${stderr}`);
    return {seconds: Number(end - start) / 1e9, summary};
  } finally {
    rmSync(data, {recursive: true, force: true});
  }
}

// Best of `plays`: the least disturbed by other work on the machine.
async function best(command, args) {
  let fastest = Infinity, summary = '';
  for (let i = 0; i < plays; ++i) {
    const p = await play(command, args);
    fastest = Math.min(fastest, p.seconds);
    summary = p.summary;
  }
  return {seconds: fastest, summary};
}

const ms = (s) => (s * 1000).toFixed(1).padStart(8) + ' ms';
console.log(`best of ${plays} plays; the start (one frame) taken off`);
console.log('run'.padEnd(30) + 'native'.padStart(11) + 'node'.padStart(11) + '  ratio   (start: native, node)');
let failed = false;
for (const run of runs) {
  const frames = async (command) => {
    const start = (await best(command, [...run.args, '--seconds', String(1 / 60)])).seconds;
    const whole = await best(command, [...run.args, '--seconds', String(run.seconds)]);
    return {frames: Math.max(whole.seconds - start, 1e-6), start, summary: whole.summary};
  };
  const a = await frames(native), b = await frames(node);
  if (a.summary !== b.summary) {
    console.error(`${run.name}: the builds' summaries differ`);
    failed = true;
  }
  console.log(run.name.padEnd(30) + ms(a.frames) + ms(b.frames) + `  ${(b.frames / a.frames).toFixed(2)}×`.padStart(7) +
              `   (${ms(a.start).trim()}, ${ms(b.start).trim()})`);
}
process.exit(failed ? 1 : 0);
