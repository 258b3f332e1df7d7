// The page end to end, as a player on a phone meets it: headless Chromium (Debian's) in a portrait
// phone viewport with touch, driven by playwright-core. First launch: the consent panel, accept, the
// splash bar, the level, sound from the first tap on and none while hidden; tap to play and a finger
// drag that moves the ball sideways; a screenshot; then a reload that asks for no consent again and keeps
// the level, and starts again offline.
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

// The page's state is read through the DevTools protocol rather than playwright's evaluate, which runs as
// a user gesture and would let the page's sound start without a touch.
async function read(cdp, expression) {
  const {result, exceptionDetails} = await cdp.send('Runtime.evaluate', {expression, returnByValue: true});
  assert.ok(!exceptionDetails, `${expression} threw: ${JSON.stringify(exceptionDetails)}`);
  return result.value;
}

// Polls `expression` until `check` holds for its value, or fails saying what was awaited.
async function until(cdp, what, expression, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let value;
  while (Date.now() < deadline) {
    value = await read(cdp, expression);
    if (check(value)) return value;
    await new Promise((done) => setTimeout(done, 100));
  }
  assert.fail(`waited ${seconds} s for ${what}; the page gives ${JSON.stringify(value)}`);
}

const kReport = 'window.numroll && window.numroll.ready ? window.numroll.report() : null';
const untilReport = (cdp, what, check, seconds) => until(cdp, what, kReport, (r) => r !== null && check(r), seconds);
const untilFirstFrame = (cdp) =>
  until(cdp, 'the first frame', 'window.numroll ? window.numroll.firstFrameAt : null', (t) => t !== null, 60);
// The state of each of the page's audio contexts once all have become `state` (resume and suspend take a
// moment), or as they are after a few seconds.
const soundOnce = (cdp, state) =>
  until(cdp, `the sound ${state}`, 'window.numroll.sound()', (s) => s.every((x) => x === state), 5).catch(() =>
    read(cdp, 'window.numroll.sound()'));

async function tapButton(page, cdp, name) {
  const at = await until(cdp, `the button ${name} on screen`, `window.numroll.buttonCentre(${JSON.stringify(name)})`,
                         (p) => p !== null, 10);
  await page.touchscreen.tap(at.x, at.y);
}

// Headless Chromium never hides its pages, so the page is told it was hidden or shown as a browser tells it.
async function setVisible(cdp, visible) {
  await read(cdp, `(() => {
    Object.defineProperty(document, 'visibilityState', {value: ${visible} ? 'visible' : 'hidden', configurable: true});
    Object.defineProperty(document, 'hidden', {value: ${!visible}, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

// A finger put down, moved in steps and lifted, as the phone's touch screen sends it.
async function drag(cdp, from, to, steps) {
  const point = (t) => [{x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(0)});
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(i / steps)});
    await new Promise((done) => setTimeout(done, 50));
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

test('a first launch on a phone, a drag that steers, a reload that remembers, and offline', async () => {
  const {server, address} = await serve();
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // As on a phone, sound waits for the player's first touch.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--no-first-run', '--autoplay-policy=document-user-activation-required'],
  });
  try {
    const context = await browser.newContext({
      viewport: {width: 360, height: 740}, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });

    const cdp = await context.newCDPSession(page);
    await page.goto(address);
    await untilFirstFrame(cdp);
    const first = await untilReport(cdp, 'the consent panel', (r) => r.launch && r.launch.consentShownAt !== null);
    assert.equal(first.launch.consentAsked, true, 'a first launch asks for consent');
    assert.equal(first.launch.storedConsent, 0);
    assert.deepEqual(await read(cdp, 'window.numroll.sound()'), ['suspended'], 'no sound before the first touch');

    await tapButton(page, cdp, 'AcceptButton');
    assert.deepEqual(await soundOnce(cdp, 'running'), ['running'], 'the first tap starts the sound');
    await setVisible(cdp, false);
    assert.deepEqual(await soundOnce(cdp, 'suspended'), ['suspended'], 'a hidden page is silent');
    await setVisible(cdp, true);
    assert.deepEqual(await soundOnce(cdp, 'running'), ['running'], 'and sounds again when shown');
    const accepted = await untilReport(cdp, 'the accepted consent', (r) => r.launch && r.launch.consentAcceptedAt !== null);
    assert.equal(accepted.launch.storedConsent, 1, 'the consent is stored');
    const loaded = await untilReport(cdp, 'the splash bar to load the level', (r) => r.launch && r.launch.gamePlayLoadedAt !== null && r.ball);
    assert.ok(loaded.launch.gamePlayLoadedAt - loaded.launch.consentAcceptedAt >= 3.9, 'the bar fills for 4 s before the level');

    await tapButton(page, cdp, 'TapToPlayButton');
    const rolling = await untilReport(cdp, 'the ball to roll', (r) => r.ball.rolling);
    await drag(cdp, {x: 180, y: 600}, {x: 300, y: 600}, 12);
    const steered = await untilReport(cdp, 'the ball to move right', (r) => r.ball.position[0] > rolling.ball.position[0] + 0.3);
    assert.ok(steered.ball.position[2] > rolling.ball.position[2], 'the ball rolled on forward');
    await page.screenshot({path: screenshotFile});

    const level = steered.storedLevelNo;
    await page.reload();
    await untilFirstFrame(cdp);
    const again = await untilReport(cdp, 'the level after the reload', (r) => r.ball);
    assert.equal(again.launch.consentAsked, false, 'a reload asks for no consent again');
    assert.equal(again.storedLevelNo, level, 'the reload keeps the level');

    // Installed: with the network gone the page starts from its offline copy.
    const {result: worker} = await cdp.send('Runtime.evaluate', {
      expression: 'navigator.serviceWorker.ready.then((r) => r.active.state)', awaitPromise: true, returnByValue: true});
    assert.equal(worker.value, 'activated', 'the service worker keeps an offline copy');
    await context.setOffline(true);
    await page.reload();
    await untilFirstFrame(cdp);
    const offline = await untilReport(cdp, 'the level offline', (r) => r.ball);
    assert.equal(offline.storedLevelNo, level, 'offline, the same level');
    assert.deepEqual(problems, [], 'the page logged no errors');
  } finally {
    await browser.close();
    server.kill();
  }
});
