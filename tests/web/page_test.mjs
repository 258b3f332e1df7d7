// The page end to end, as a player on a phone meets it: headless Chromium (Debian's) in a portrait
// phone viewport with touch, driven by playwright-core. First launch: the consent panel, accept, the
// splash bar, the level; tap to play and a finger drag that moves the ball sideways; a screenshot; then a
// reload that asks for no consent again and keeps the level.
//   node tests/web/page_test.mjs BUILD_WEB_DIR SCREENSHOT_FILE
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, execFileSync} from 'node:child_process';
import {once} from 'node:events';
import {fileURLToPath} from 'node:url';
import {dirname, join} from 'node:path';
import {chromium} from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const [webDir, screenshotFile] = process.argv.slice(2);
if (!webDir || !screenshotFile) {
  console.error('usage: node tests/web/page_test.mjs BUILD_WEB_DIR SCREENSHOT_FILE');
  process.exit(2);
}

// The browser named by $CHROMIUM, else the chromium on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], {encoding: 'utf8'}).trim();
}

async function serve() {
  const server = spawn(process.execPath, [join(here, '../../app/web/serve.mjs'), webDir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const [line] = await once(server.stdout, 'data');
  const address = String(line).match(/http:\/\/127\.0\.0\.1:\d+\//)?.[0];
  assert.ok(address, 'the server printed no address: ' + line);
  return {server, address};
}

// Waits until `check(report)` holds for the page's report, or fails saying what was awaited.
async function until(page, what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let report;
  while (Date.now() < deadline) {
    report = await page.evaluate(() => window.numroll.ready ? window.numroll.report() : null);
    if (report && check(report)) return report;
    await page.waitForTimeout(100);
  }
  assert.fail(`waited ${seconds} s for ${what}; the page reports ${JSON.stringify(report)}`);
}

async function tapButton(page, name) {
  const at = await page.evaluate((n) => window.numroll.buttonCentre(n), name);
  assert.ok(at, `no active button ${name} on screen`);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger put down, moved in steps and lifted, as the phone's touch screen sends it.
async function drag(page, cdp, from, to, steps) {
  const point = (t) => [{x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(0)});
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(i / steps)});
    await page.waitForTimeout(50);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

test('a first launch on a phone, a drag that steers, and a reload that remembers', async () => {
  const {server, address} = await serve();
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--no-first-run'],
  });
  try {
    const context = await browser.newContext({
      viewport: {width: 360, height: 740}, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });

    await page.goto(address);
    await page.waitForFunction(() => window.numroll && window.numroll.firstFrameAt !== null, null, {timeout: 60000});
    const first = await until(page, 'the consent panel', (r) => r.launch && r.launch.consentShownAt !== null);
    assert.equal(first.launch.consentAsked, true, 'a first launch asks for consent');
    assert.equal(first.launch.storedConsent, 0);

    await tapButton(page, 'AcceptButton');
    const accepted = await until(page, 'the accepted consent', (r) => r.launch && r.launch.consentAcceptedAt !== null);
    assert.equal(accepted.launch.storedConsent, 1, 'the consent is stored');
    const loaded = await until(page, 'the splash bar to load the level', (r) => r.launch && r.launch.gamePlayLoadedAt !== null && r.ball);
    assert.ok(loaded.launch.gamePlayLoadedAt - loaded.launch.consentAcceptedAt >= 3.9, 'the bar fills for 4 s before the level');

    await until(page, 'the tap-to-play button', () => true, 2);
    await page.waitForTimeout(500);
    await tapButton(page, 'TapToPlayButton');
    const rolling = await until(page, 'the ball to roll', (r) => r.ball.rolling);
    const cdp = await context.newCDPSession(page);
    await drag(page, cdp, {x: 180, y: 600}, {x: 300, y: 600}, 12);
    const steered = await until(page, 'the ball to move right', (r) => r.ball.position[0] > rolling.ball.position[0] + 0.3);
    assert.ok(steered.ball.position[2] > rolling.ball.position[2], 'the ball rolled on forward');
    await page.screenshot({path: screenshotFile});

    const level = steered.storedLevelNo;
    await page.reload();
    await page.waitForFunction(() => window.numroll && window.numroll.firstFrameAt !== null, null, {timeout: 60000});
    const again = await until(page, 'the level after the reload', (r) => r.ball, 30);
    assert.equal(again.launch.consentAsked, false, 'a reload asks for no consent again');
    assert.equal(again.storedLevelNo, level, 'the reload keeps the level');
    assert.deepEqual(problems, [], 'the page logged no errors');
  } finally {
    await browser.close();
    server.kill();
  }
});
