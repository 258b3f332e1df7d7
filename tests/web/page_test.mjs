// The page end to end, as a player on a phone meets it: headless Chromium (Debian's) in a portrait
// phone viewport with touch, driven by playwright-core. First launch: the consent panel, accept, the
// splash bar, the level, sound from the first tap on and none while hidden; tap to play and a finger
// drag that moves the ball sideways, a second finger that does not steer, the game standing still while
// hidden, the store and telemetry copied to IndexedDB as they are written; a screenshot; then a reload
// that asks for no consent again and keeps the level, starts again offline, and a closed tab opened
// again. Then the device calls (the privacy link, the screen kept on, vibration), a landscape desktop
// window with the mouse, a tall phone with a notch, a phone held sideways (the game waits for it to be
// turned upright), the page's installability, an unreadable stored store,
// a next build, and a session played offline whose telemetry reaches a collector once the page is online.
// Last, what phones and browsers do to a page: a lost GPU context, no IndexedDB, a full quota, a copy that
// fails at its commit, the storage kept after a completed level, a turn sideways and back, a frozen tab, the
// back-forward cache, a cancelled touch and an interrupted sound.
//   node tests/web/page_test.mjs BUILD_WEB_DIR SCREENSHOT_FILE
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, execFileSync} from 'node:child_process';
import {once} from 'node:events';
import {fileURLToPath} from 'node:url';
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {chromium} from 'playwright-core';
import {startCollector} from '../../scripts/collector/collect.mjs';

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

// Serves `folder` on a free port; `maxAge` lets the browser keep each file that many seconds unasked.
async function serve(folder = webDir, maxAge = 0) {
  const server = spawn(process.execPath, [join(here, '../../app/web/serve.mjs'), folder, '0', String(maxAge)],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const [line] = await once(server.stdout, 'data');
  const address = String(line).match(/http:\/\/127\.0\.0\.1:\d+\//)?.[0];
  assert.ok(address, 'the server printed no address: ' + line);
  return {server, address};
}

// The page's state is read through the DevTools protocol rather than playwright's evaluate, which runs as
// a user gesture and would let the page's sound start without a touch.
async function read(cdp, expression) {
  const {result, exceptionDetails} = await cdp.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
  assert.ok(!exceptionDetails, `${expression.slice(0, 200)} threw: ${JSON.stringify(exceptionDetails)}`);
  return result.value;
}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// Polls `expression` until `check` holds for its value, or fails saying what was awaited.
async function until(cdp, what, expression, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let value;
  while (Date.now() < deadline) {
    value = await read(cdp, expression);
    if (check(value)) return value;
    await pause(100);
  }
  assert.fail(`waited ${seconds} s for ${what}; the page gives ${JSON.stringify(value)}`);
}

// The state of the page's service worker once one is ready.
const kWorkerState = 'navigator.serviceWorker.ready.then((r) => r.active.state)';
const kReport = 'window.numroll && window.numroll.ready ? window.numroll.report() : null';
// Whether the page shows its notice to turn the phone upright.
const kTurnNotice = `getComputedStyle(document.getElementById('turn')).display !== 'none'`;
const untilReport = (cdp, what, check, seconds) => until(cdp, what, kReport, (r) => r !== null && check(r), seconds);
const untilFirstFrame = (cdp) =>
  until(cdp, 'the first frame', 'window.numroll ? window.numroll.firstFrameAt : null', (t) => t !== null, 60);
// The state of each of the page's audio contexts once all have become `state` (resume and suspend take a
// moment), or as they are after a few seconds.
const soundOnce = (cdp, state) =>
  until(cdp, `the sound ${state}`, 'window.numroll.sound()', (s) => s.every((x) => x === state), 5).catch(() =>
    read(cdp, 'window.numroll.sound()'));

// A button that slides in (the completion screen's rise) is tapped once it stands still, where a player's
// finger would find it.
async function tapButton(page, cdp, name) {
  const centre = `window.numroll.buttonCentre(${JSON.stringify(name)})`;
  let last = null;
  const at = await until(cdp, `the button ${name} at rest on screen`, centre, (p) => {
    const still = p !== null && last !== null && p.x === last.x && p.y === last.y;
    last = p;
    return still;
  }, 10);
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

// Fingers as the phone's touch screen sends them: `touches` are the points down after the event, each
// {x, y, id}; the browser sends a touch event for each one that went down, moved or lifted.
const touch = (cdp, type, touches) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: touches});

// Moves the fingers of `from` to where `to` has them (same ids, same order) in steps.
async function move(cdp, from, to, steps) {
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch(cdp, 'touchMove', from.map((f, n) => ({id: f.id, x: f.x + (to[n].x - f.x) * t, y: f.y + (to[n].y - f.y) * t})));
    await pause(50);
  }
}

// Displayed frames from a finger's move to the first frame after it that shows the ball moved sideways:
// the ball's x is read in every animation frame, after the game's own frame callback (registered before).
async function touchToMovedFrame(cdp, from, to) {
  await touch(cdp, 'touchStart', [{...from, id: 1}]);
  await pause(300);
  await read(cdp, `(() => {
    const probe = window.motionProbe = {xs: [], moveAt: null};
    const frame = () => {
      probe.xs.push(window.numroll.report().ball.position[0]);
      if (probe.xs.length < 240) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    document.addEventListener('touchmove', () => { if (probe.moveAt === null) probe.moveAt = probe.xs.length; },
                              {capture: true, passive: true});
  })()`);
  await pause(300);
  await touch(cdp, 'touchMove', [{...to, id: 1}]);
  await pause(800);
  await touch(cdp, 'touchEnd', []);
  const {xs, moveAt} = await read(cdp, 'window.motionProbe');
  assert.ok(moveAt !== null && moveAt > 0 && moveAt < xs.length, `the move was seen among the frames: ${moveAt}`);
  const moved = xs.findIndex((x, i) => i >= moveAt && Math.abs(x - xs[moveAt - 1]) > 1e-3);
  assert.ok(moved >= 0, 'the ball moved after the touch');
  return moved - moveAt + 1;
}

// A finger put down, moved in steps and lifted.
async function drag(cdp, from, to, steps) {
  await touch(cdp, 'touchStart', [{...from, id: 1}]);
  await move(cdp, [{...from, id: 1}], [{...to, id: 1}], steps);
  await touch(cdp, 'touchEnd', []);
}

// The bytes of a file of the data folder as the game sees it (the page's file system) and as IndexedDB
// keeps it (IDBFS stores each file under its path in the database named by the folder), as text; null
// where there is none.
const kStoredCopies = `(async (path) => {
  const seen = FS.analyzePath(path).exists ? FS.readFile(path, {encoding: 'utf8'}) : null;
  const db = await new Promise((ok, fail) => { const r = indexedDB.open('/data'); r.onsuccess = () => ok(r.result); r.onerror = fail; });
  const entry = !db.objectStoreNames.contains('FILE_DATA') ? null : await new Promise((ok, fail) => {
    const r = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(path); r.onsuccess = () => ok(r.result); r.onerror = fail; });
  db.close();
  return {seen, kept: entry && entry.contents ? new TextDecoder().decode(entry.contents) : null};
})`;
const storedCopies = (cdp, path) => read(cdp, `${kStoredCopies}(${JSON.stringify(path)})`);
// Waits until IndexedDB holds what the game last wrote to `path`; returns that text.
async function untilKept(cdp, path, what, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  let copies;
  while (Date.now() < deadline) {
    copies = await storedCopies(cdp, path);
    if (copies.seen !== null && copies.seen === copies.kept) return copies.seen;
    await pause(100);
  }
  assert.fail(`${what}: IndexedDB's copy of ${path} is not what the game wrote: ${JSON.stringify(copies).slice(0, 400)}`);
}

// The colours [r, g, b] of a PNG's pixels at `points` ([x, y] each), read by the page's own image decoder.
const pixelsAt = (cdp, png, points) => read(cdp, `(async () => {
  const image = await createImageBitmap(await (await fetch('data:image/png;base64,${png.toString('base64')}')).blob());
  const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
  context.drawImage(image, 0, 0);
  return ${JSON.stringify(points)}.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
})()`);

const ballX = async (cdp) => (await read(cdp, kReport)).ball.position[0];
const ballZ = async (cdp) => (await read(cdp, kReport)).ball.position[2];

// Level 1's pickups, as its level file places them. The ball rolling into one opens a rewarded video,
// which takes the focus from the game: its time stands still until the advert is closed. Rolled straight
// down the middle, the ball passes between them; so the tests that steer start steering once the ball is
// past the last of them (its trigger and the ball's size behind it), and may then steer anywhere.
const kLevel1 = JSON.parse(readFileSync(join(here, '../../content/data/levels/level1.json'), 'utf8'));
const kPastPickups = Math.max(...kLevel1.hazards.filter((h) => h.kind === 'magnet' || h.kind === 'skin').map((h) => h.z)) + 2;
async function rolledPastPickups(cdp) {
  const past = await untilReport(cdp, 'the ball to roll straight past the pickups', (r) => r.ball.position[2] > kPastPickups, 60);
  assert.equal(past.adverts.showing, null, 'rolled straight, the ball met no pickup');
  return past;
}

const kPhone = {viewport: {width: 360, height: 740}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// As on a phone, sound waits for the player's first touch.
const kBrowserArguments = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                           '--disable-component-update', '--no-first-run', '--autoplay-policy=document-user-activation-required'];

// Serves the page (`folder`, kept `maxAge` seconds) and starts the browser for `body(browser, address)`,
// then stops both.
async function withBrowser(body, folder = webDir, maxAge = 0) {
  const {server, address} = await serve(folder, maxAge);
  const browser = await chromium.launch({executablePath: chromiumPath(), args: kBrowserArguments});
  try {
    await body(browser, address);
  } finally {
    await browser.close();
    server.kill();
  }
}

// Errors the page logs or throws, gathered from `page` on.
function problemsOf(page) {
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  return problems;
}

// A touch the page lets through would scroll, zoom, or make the mouse events of a tap; each touch the
// page sees is noted with whether the page took it, after the game's own handlers have run.
const noteTouches = () => {
  window.touchesTaken = [];
  for (const type of ['touchstart', 'touchmove', 'touchend'])
    document.addEventListener(type, (e) => window.touchesTaken.push(e.defaultPrevented));
};

test('a first launch on a phone, a drag that steers, a reload and a new tab that remember, and offline', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext(kPhone);
  await context.addInitScript(noteTouches);
  const page = await context.newPage();
  const problems = problemsOf(page);
  const telemetry = [];
  page.on('console', (m) => { if (m.text().startsWith('{"session"')) telemetry.push(m.text()); });

  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  await untilFirstFrame(cdp);
  const first = await untilReport(cdp, 'the consent panel', (r) => r.launch && r.launch.consentShownAt !== null);
  assert.equal(first.launch.consentAsked, true, 'a first launch asks for consent');
  assert.equal(first.launch.storedConsent, 0);
  assert.deepEqual(await read(cdp, 'window.numroll.sound()'), ['suspended'], 'no sound before the first touch');
  // What a long press or a drag would start on the game is refused: its menu, a text selection, dragging.
  for (const type of ['contextmenu', 'selectstart', 'dragstart'])
    assert.equal(await read(cdp, `document.getElementById('screen').dispatchEvent(
      new MouseEvent('${type}', {bubbles: true, cancelable: true}))`), false, `${type} is refused`);

  await tapButton(page, cdp, 'AcceptButton');
  assert.deepEqual(await soundOnce(cdp, 'running'), ['running'], 'the first tap starts the sound');
  // The consent is in IndexedDB as soon as it is saved, not only when the page goes away.
  const consentSaved = JSON.parse(await untilKept(cdp, '/data/store.json', 'after the consent'));
  assert.equal(consentSaved.values.Policy.value, 1, 'the kept store holds the consent');
  await setVisible(cdp, false);
  assert.deepEqual(await soundOnce(cdp, 'suspended'), ['suspended'], 'a hidden page is silent');
  await setVisible(cdp, true);
  assert.deepEqual(await soundOnce(cdp, 'running'), ['running'], 'and sounds again when shown');
  const accepted = await untilReport(cdp, 'the accepted consent', (r) => r.launch && r.launch.consentAcceptedAt !== null);
  assert.equal(accepted.launch.storedConsent, 1, 'the consent is stored');
  const loaded = await untilReport(cdp, 'the splash bar to load the level', (r) => r.launch && r.launch.gamePlayLoadedAt !== null && r.ball);
  assert.ok(loaded.launch.gamePlayLoadedAt - loaded.launch.consentAcceptedAt >= 3.9, 'the bar fills for 4 s before the level');

  await tapButton(page, cdp, 'TapToPlayButton');
  await untilReport(cdp, 'the ball to roll', (r) => r.ball.rolling);
  const rolling = await rolledPastPickups(cdp);
  // Hidden, the game stands still; shown, it goes on. First, while the level has the most track left
  // (hidden time costs it none), so that what steers after has the rest of it.
  await setVisible(cdp, false);
  await pause(200);
  const hiddenAt = await ballZ(cdp);
  await pause(1000);
  assert.equal(await ballZ(cdp), hiddenAt, 'the ball stands still while the page is hidden');
  // Going out of sight copies the store and the telemetry ring to IndexedDB.
  await untilKept(cdp, '/data/store.json', 'after the page was hidden');
  const ring = (await untilKept(cdp, '/data/telemetry/ring.jsonl', 'the telemetry ring')).trim().split('\n');
  assert.ok(ring.length > 0 && ring.every((line) => telemetry.includes(line)), 'the ring keeps the lines the console got');
  await setVisible(cdp, true);
  await until(cdp, 'the ball to roll on once shown', kReport, (r) => r.ball.position[2] > hiddenAt, 5);
  await drag(cdp, {x: 180, y: 600}, {x: 300, y: 600}, 12);
  const steered = await untilReport(cdp, 'the ball to move right', (r) => r.ball.position[0] > rolling.ball.position[0] + 0.3);
  assert.ok(steered.ball.position[2] > rolling.ball.position[2], 'the ball rolled on forward');
  const latency = await touchToMovedFrame(cdp, {x: 300, y: 600}, {x: 240, y: 600});
  console.log(`touch to the first frame that shows the ball moved: ${latency} displayed frames`);
  assert.ok(latency >= 1 && latency <= 3, `a finger's move shows within three displayed frames, not ${latency}`);

  // Every finger is its own: a second one down and dragged away leaves the steering to the first.
  const a = {id: 1, x: 180, y: 600}, b = {id: 2, x: 300, y: 450};
  await touch(cdp, 'touchStart', [a]);
  await touch(cdp, 'touchStart', [a, b]);
  await pause(300);
  const held = await ballX(cdp);
  await move(cdp, [a, b], [a, {...b, x: 20}], 10);
  await pause(300);
  assert.ok(Math.abs((await ballX(cdp)) - held) < 0.1, 'a second finger does not steer');
  await move(cdp, [a, {...b, x: 20}], [{...a, x: 60}, {...b, x: 20}], 10);
  await until(cdp, 'the first finger to steer left', kReport, (r) => r.ball.position[0] < held - 0.3, 5);
  await touch(cdp, 'touchEnd', []);
  const touches = await read(cdp, 'window.touchesTaken');
  assert.ok(touches.length > 0 && touches.every((taken) => taken), 'the page takes every touch: no scroll, zoom or mouse events');
  await page.screenshot({path: screenshotFile});

  const level = steered.storedLevelNo;
  await page.reload();
  await untilFirstFrame(cdp);
  const again = await untilReport(cdp, 'the level after the reload', (r) => r.ball);
  assert.equal(again.launch.consentAsked, false, 'a reload asks for no consent again');
  assert.equal(again.storedLevelNo, level, 'the reload keeps the level');

  // Installed: with the network gone the page starts from its offline copy.
  assert.equal(await read(cdp, kWorkerState), 'activated', 'the service worker keeps an offline copy');
  await context.setOffline(true);
  await page.reload();
  await untilFirstFrame(cdp);
  const offline = await untilReport(cdp, 'the level offline', (r) => r.ball);
  assert.equal(offline.storedLevelNo, level, 'offline, the same level');
  // Two fingers spreading apart do not zoom the page.
  await cdp.send('Input.synthesizePinchGesture', {x: 180, y: 400, scaleFactor: 2, gestureSourceType: 'touch'});
  assert.equal(await read(cdp, 'visualViewport.scale'), 1, 'a pinch does not zoom');
  assert.deepEqual(problems, [], 'the page logged no errors');

  // The tab closed and the game opened again in a new one: the same level, no consent asked.
  await page.close();
  const reopened = await context.newPage();
  const reopenedCdp = await context.newCDPSession(reopened);
  await reopened.goto(address);
  await untilFirstFrame(reopenedCdp);
  const later = await untilReport(reopenedCdp, 'the level in a new tab', (r) => r.ball);
  assert.equal(later.launch.consentAsked, false, 'a new tab asks for no consent again');
  assert.equal(later.storedLevelNo, level, 'a new tab keeps the level');
}));

// The browser's device calls, watched as the game makes them (each is still passed on to the browser).
const watchDeviceCalls = () => {
  window.deviceCalls = {vibrate: [], wakeLock: [], locks: []};
  const vibrate = navigator.vibrate.bind(navigator);
  navigator.vibrate = (pattern) => (window.deviceCalls.vibrate.push(pattern), vibrate(pattern));
  const request = navigator.wakeLock.request.bind(navigator.wakeLock);
  navigator.wakeLock.request = (type) => {
    window.deviceCalls.wakeLock.push(type);
    return request(type).then((lock) => (window.deviceCalls.locks.push(lock), lock));
  };
};

test('the privacy link in a tab of its own, the screen kept on, vibration in the glass finale', () => withBrowser(async (browser, address) => {
  // At one pixel a point the software renderer plays the level in less time; these calls are the same.
  const context = await browser.newContext({...kPhone, deviceScaleFactor: 1});
  await context.addInitScript(watchDeviceCalls);
  const policy = 'https://numroll.example/privacy-policy';
  await context.route(policy, (route) => route.fulfill({contentType: 'text/html', body: '<p>policy</p>'}));
  const page = await context.newPage();
  const problems = problemsOf(page);
  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  await untilFirstFrame(cdp);
  await untilReport(cdp, 'the consent panel', (r) => r.launch && r.launch.consentShownAt !== null);

  const opened = context.waitForEvent('page', {timeout: 10000});
  await tapButton(page, cdp, 'PolicyLinkButton');
  const tab = await opened;
  await tab.waitForLoadState();
  assert.equal(tab.url(), policy, 'the link opens the configured address');
  assert.equal(await tab.evaluate(() => window.opener), null, 'the new tab has no way back to the game');
  await tab.close();

  await tapButton(page, cdp, 'AcceptButton');
  await untilReport(cdp, 'the level', (r) => r.ball);
  const asked = await until(cdp, 'the screen kept on', 'window.deviceCalls.wakeLock', (calls) => calls.length > 0, 10);
  assert.deepEqual(asked, ['screen']);
  // The browser drops the lock when the page is hidden (headless Chromium's pages are never really
  // hidden, so it is dropped here as a browser would); the page asks for it again when it shows.
  await until(cdp, 'the lock', 'window.deviceCalls.locks.length', (n) => n > 0, 10);
  await read(cdp, 'window.deviceCalls.locks[0].release()');
  await setVisible(cdp, false);
  await setVisible(cdp, true);
  await until(cdp, 'the screen kept on again', 'window.deviceCalls.wakeLock', (calls) => calls.length > asked.length, 10);

  // Rolled straight, the ball meets level 1's glass walls with a bigger number: each one it breaks vibrates.
  await tapButton(page, cdp, 'TapToPlayButton');
  const vibrations = await until(cdp, 'a vibration', 'window.deviceCalls.vibrate', (calls) => calls.length > 0, 120);
  assert.ok(vibrations.every((ms) => ms > 0), `vibrations of some length: ${JSON.stringify(vibrations)}`);
  const {finales} = await read(cdp, kReport);
  assert.ok(finales.length === 1 && finales[0].kind === 'glass', `they come in the glass finale: ${JSON.stringify(finales)}`);
  assert.deepEqual(problems, [], 'the page logged no errors');
}));

test('on a landscape desktop screen: the game letterboxed at the pixel ratio, the mouse taps its buttons', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext({viewport: {width: 900, height: 500}, deviceScaleFactor: 1.5});
  const page = await context.newPage();
  const problems = problemsOf(page);
  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  await untilFirstFrame(cdp);
  const canvas = await read(cdp, `(() => { const c = document.getElementById('screen');
    return [c.width, c.height, Math.round(c.clientWidth * devicePixelRatio), Math.round(c.clientHeight * devicePixelRatio)]; })()`);
  assert.deepEqual(canvas.slice(0, 2), canvas.slice(2), 'the canvas has a pixel for each of the screen\'s');
  await untilReport(cdp, 'the consent panel', (r) => r.launch && r.launch.consentShownAt !== null);
  const accept = await until(cdp, 'the accept button', 'window.numroll.buttonCentre("AcceptButton")', (p) => p !== null, 10);
  await page.mouse.click(accept.x, accept.y);
  assert.equal(await read(cdp, kTurnNotice), false, 'a desktop window wider than tall is played as it is');
  const accepted = await untilReport(cdp, 'the consent accepted by a click', (r) => r.launch.consentAcceptedAt !== null, 10);
  assert.equal(accepted.launch.storedConsent, 1);
  // The splash fills the game's 9:16 screen, centred between black bars.
  const gameWidth = 500 * 9 / 16, left = 450 - gameWidth / 2, right = 450 + gameWidth / 2;
  const [barLeft, gameLeft, gameRight, barRight] = await pixelsAt(cdp, await page.screenshot({scale: 'css'}),
    [[left - 8, 100], [left + 8, 100], [right - 8, 100], [right + 8, 100]]);
  const dark = ([r, g, b]) => r + g + b < 30;
  assert.ok(dark(barLeft) && dark(barRight), `black bars beside the game: ${barLeft} ${barRight}`);
  assert.ok(!dark(gameLeft) && !dark(gameRight), `the splash across the game's width: ${gameLeft} ${gameRight}`);
  assert.deepEqual(problems, [], 'the page logged no errors');
}));

// A 390 × 844 phone at 3× with a notch of 47 points and a home indicator of 34, as the browser reports
// them through env(safe-area-inset-*).
const kTallPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kNotch = {top: 47, bottom: 34};

test('on a tall phone with a notch: the picture fills the screen and the HUD\'s buttons sit below the notch', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext(kTallPhone);
  const page = await context.newPage();
  const problems = problemsOf(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: kNotch});
  await page.goto(address);
  await untilFirstFrame(cdp);
  const screen = await read(cdp, 'window.numroll.screen()');
  assert.deepEqual(screen.viewport, {left: 0, top: 0, right: 390, bottom: 844}, 'the game screen is the whole page');
  assert.ok(Math.abs(screen.size[1] - 1080 * 844 / 390) < 0.5, `as tall as the phone: ${screen.size}`);
  assert.ok(Math.abs(screen.safe.top - kNotch.top * 1080 / 390) < 0.5, `the notch is kept clear: ${JSON.stringify(screen.safe)}`);
  // The canvas has all of the phone's pixels, for the UI; the world is drawn at two per CSS pixel or fewer.
  const canvas = await read(cdp, `[document.getElementById('screen').width, document.getElementById('screen').height]`);
  assert.deepEqual(canvas, [1170, 2532], 'the UI at the device\'s pixel ratio');
  assert.ok(screen.worldScale > 0 && screen.worldScale <= 2 / 3 + 1e-6, `the world at most at 2x: ${screen.worldScale}`);
  await tapButton(page, cdp, 'AcceptButton');
  await untilReport(cdp, 'the level', (r) => r.ball, 30);
  for (const name of ['BallSelectButton', 'SettingsButton', 'ShopButton', 'RestartButton']) {
    const box = await until(cdp, `${name} on screen`, `window.numroll.buttonCentre(${JSON.stringify(name)})`, (b) => b !== null, 10);
    assert.ok(box.top >= kNotch.top && box.left >= 0 && box.right <= 390, `${name} below the notch: ${JSON.stringify(box)}`);
    assert.ok(box.top < kNotch.top + 200, `${name} along the top edge: ${JSON.stringify(box)}`);
  }
  // A tap on what is drawn presses it: the shop opens, with its back button below the notch too.
  await tapButton(page, cdp, 'ShopButton');
  const back = await until(cdp, 'the shop', 'window.numroll.buttonCentre("ShopBackButton")', (b) => b !== null, 10);
  assert.ok(back.top >= kNotch.top, `the back button below the notch: ${JSON.stringify(back)}`);
  await page.touchscreen.tap(back.x, back.y);
  await until(cdp, 'the shop to close', 'window.numroll.buttonCentre("ShopBackButton")', (b) => b === null, 10);
  // No bars: the sky along the top edge, the track or the water along the bottom, from side to side.
  const picture = await page.screenshot({scale: 'css'});
  const edges = [];
  for (let x = 5; x < 390; x += 48) edges.push([x, 1], [x, 842]);
  const dark = ([r, g, b]) => r + g + b < 30;
  const colours = await pixelsAt(cdp, picture, edges);
  assert.ok(colours.every((c) => !dark(c)), `the picture reaches every edge: ${JSON.stringify(colours)}`);
  assert.deepEqual(problems, [], 'the page logged no errors');
}));

test('a phone held sideways from the start asks to be turned upright and waits, then plays upright', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext({...kTallPhone, viewport: {width: 844, height: 390}, deviceScaleFactor: 1});
  const page = await context.newPage();
  const problems = problemsOf(page);
  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  await untilFirstFrame(cdp);
  assert.equal(await read(cdp, kTurnNotice), true, 'the notice shows over the game');
  await pause(1500);
  const waiting = await read(cdp, kReport);
  assert.equal(waiting.launch.consentShownAt, null, 'the game waits: the consent panel, due a second in, is not up yet');
  await page.setViewportSize(kTallPhone.viewport);
  await untilReport(cdp, 'the consent panel once upright', (r) => r.launch && r.launch.consentShownAt !== null, 10);
  assert.equal(await read(cdp, kTurnNotice), false, 'upright, the notice goes');
  await tapButton(page, cdp, 'AcceptButton');
  await untilReport(cdp, 'the consent accepted', (r) => r.launch.consentAcceptedAt !== null, 10);
  assert.deepEqual(problems, [], 'the page logged no errors');
}));

test('the page is installable: its manifest reads without errors and the browser offers to install it', async () => {
  const {server, address} = await serve();
  // A profile of its own: an off-the-record one is never offered installation.
  const profile = mkdtempSync(join(tmpdir(), 'numroll-install-'));
  const context = await chromium.launchPersistentContext(profile, {executablePath: chromiumPath(), args: kBrowserArguments, ...kPhone});
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await page.goto(address);
    await untilFirstFrame(cdp);
    assert.equal(await read(cdp, kWorkerState), 'activated');
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest reads without errors');
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'the browser can install the page');
  } finally {
    await context.close();
    server.kill();
    rmSync(profile, {recursive: true, force: true});
  }
});

// Puts `text` in IndexedDB as the data folder's file `path`, the way IDBFS keeps a file (in the database
// version and object store it opens).
const keepFile = (cdp, path, text) => read(cdp, `new Promise((ok, fail) => {
  const r = indexedDB.open('/data', 21);
  r.onupgradeneeded = () => { if (!r.result.objectStoreNames.contains('FILE_DATA')) r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false}); };
  r.onerror = fail;
  r.onsuccess = () => {
    const t = r.result.transaction('FILE_DATA', 'readwrite');
    const store = t.objectStore('FILE_DATA');
    store.put({timestamp: new Date(), mode: 16877}, '/data');
    store.put({timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(${JSON.stringify(text)})}, ${JSON.stringify(path)});
    t.oncomplete = () => { r.result.close(); ok(true); };
    t.onerror = fail;
  };
})`);

test('a store in IndexedDB that cannot be read is kept aside, said so, and the game starts afresh', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext({...kPhone, deviceScaleFactor: 1});
  const page = await context.newPage();
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  const cdp = await context.newCDPSession(page);
  // Written while no game runs on the page, so that no copy of the data folder goes over it.
  await page.goto(address + 'manifest.webmanifest');
  const broken = '{"format": 1, "values": {"Policy": ';
  await keepFile(cdp, '/data/store.json', broken);
  await page.goto(address);
  await untilFirstFrame(cdp);
  const first = await untilReport(cdp, 'the consent panel', (r) => r.launch && r.launch.consentShownAt !== null);
  assert.equal(first.launch.consentAsked, true, 'the game starts as on a first launch');
  assert.ok(said.some((line) => line.includes('store: cannot read /data/store.json') && line.includes('/data/store.json.corrupt-1')),
            `the log names the file and where it went: ${JSON.stringify(said.filter((l) => l.includes('store')))}`);
  await tapButton(page, cdp, 'AcceptButton');
  await untilKept(cdp, '/data/store.json', 'the new store');
  assert.equal(await untilKept(cdp, '/data/store.json.corrupt-1', 'the unreadable store'), broken, 'the unreadable store is kept as it was');
}));

// A deployed page's next build: the installed copy must become the new build's, also where the host lets
// the browser keep the files it fetched (an hour here) so that asking for them again may bring back the old.
test('a new build replaces the offline copy, even from a host that lets the browser keep files', async () => {
  const host = mkdtempSync(join(tmpdir(), 'numroll-host-'));
  cpSync(webDir, host, {recursive: true});
  try {
    await withBrowser(async (browser, address) => {
      const context = await browser.newContext({...kPhone, deviceScaleFactor: 1});
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await page.goto(address);
      await untilFirstFrame(cdp);
      assert.equal(await read(cdp, kWorkerState), 'activated');

      const marker = '<!-- the next build -->';
      const next = readFileSync(join(host, 'index.html'), 'utf8').replace('</body>', marker + '</body>');
      writeFileSync(join(host, 'index.html'), next);
      const worker = readFileSync(join(host, 'sw.js'), 'utf8');
      writeFileSync(join(host, 'sw.js'), worker.replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
      await read(cdp, 'navigator.serviceWorker.getRegistration().then((r) => r.update())');
      const [name] = await until(cdp, 'the next build\'s offline copy in place of the first', 'caches.keys()',
                                 (names) => names.length === 1 && names[0].endsWith('-next'), 20);
      const kept = await read(cdp, `caches.open(${JSON.stringify(name)}).then((c) => c.match('index.html')).then((r) => r.text())`);
      assert.ok(kept.includes(marker), 'the new cache holds the new build\'s page, not the one the browser kept');
      await page.reload();
      await untilFirstFrame(cdp);
      assert.ok((await read(cdp, 'document.body.innerHTML')).includes(marker), 'the reloaded page is the new build');
    }, host, 3600);
  } finally {
    rmSync(host, {recursive: true, force: true});
  }
});

// The page's two ways out for telemetry, each tried alone: while localStorage's `uploadsBy` is 'beacon', a
// fetch to the collector fails as a network does; while it is 'fetch', a beacon is taken and never sent.
// `uploadTries` counts what each was asked to carry.
const oneWayOut = () => {
  if (localStorage.getItem('uploadsBy') === null) localStorage.setItem('uploadsBy', 'beacon');
  window.uploadTries = {fetches: 0, beacons: 0};
  const fetchOn = window.fetch.bind(window);
  window.fetch = (resource, init) => {
    if (!String(resource).endsWith('/v1/events')) return fetchOn(resource, init);
    window.uploadTries.fetches++;
    return localStorage.getItem('uploadsBy') === 'beacon' ? Promise.reject(new TypeError('Failed to fetch')) : fetchOn(resource, init);
  };
  const beaconOn = navigator.sendBeacon.bind(navigator);
  navigator.sendBeacon = (url, data) => {
    window.uploadTries.beacons++;
    return localStorage.getItem('uploadsBy') === 'fetch' || beaconOn(url, data);
  };
};

// The page's uploader: a session played with the network gone queues its events in the data folder;
// online again, the beacons sent as the page is hidden bring them to a collector by themselves, each
// once; and a next start's events reach it by fetch alone.
test('a session played offline reaches the collector once the page is online again', () => withBrowser(async (browser, address) => {
  const work = mkdtempSync(join(tmpdir(), 'numroll-page-collector-'));
  const collector = await startCollector({port: 0, dir: join(work, 'collected'), settings: null, clickhouse: null,
                                          table: 'numroll.events', fault: null, faultCount: 0, slowMs: 0}, () => {});
  const collected = () => readdirSync(join(work, 'collected')).flatMap((f) =>
    readFileSync(join(work, 'collected', f), 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l)));
  try {
    const url = `http://127.0.0.1:${collector.port}`;
    const context = await browser.newContext(kPhone);
    await context.addInitScript((collectorUrl) => localStorage.setItem('numroll.config', JSON.stringify({
      progressionAnalyticsCollector: collectorUrl, eventAnalyticsCollector: collectorUrl,
      eventReportingCollector: collectorUrl, remoteConfigCollector: collectorUrl})), url);
    await context.addInitScript(oneWayOut);
    const page = await context.newPage();
    const logged = [];
    page.on('console', (m) => { if (m.text().startsWith('{"session"')) logged.push(JSON.parse(m.text())); });
    const cdp = await context.newCDPSession(page);
    await page.goto(address);
    await untilFirstFrame(cdp);
    await until(cdp, 'the offline copy', kWorkerState, (state) => state === 'activated');

    await context.setOffline(true);
    const before = logged.length;
    await page.reload();
    await untilFirstFrame(cdp);
    await untilReport(cdp, 'the consent panel', (r) => r.launch && r.launch.consentShownAt !== null);
    await tapButton(page, cdp, 'AcceptButton');
    await untilReport(cdp, 'the level offline', (r) => r.launch && r.launch.gamePlayLoadedAt !== null && r.ball);
    await tapButton(page, cdp, 'TapToPlayButton');
    await pause(1500);
    const session = logged[before].session;
    const played = logged.slice(before).filter((e) => e.session === session);
    assert.ok(played.some((e) => e.name === 'Mode_2048_Start_Level_1'), 'the offline session played');
    assert.equal(collected().filter((e) => e.session === session).length, 0, 'nothing leaves an offline page');

    // Each event of `events` at the collector, once, by the time it says; what arrived of their session.
    const key = (e) => `${e.service}|${e.kind}|${e.name}|${e.time}`;
    const untilCollected = async (events, what) => {
      const deadline = Date.now() + 60000;
      let arrived = [];
      while (Date.now() < deadline) {
        arrived = collected().filter((e) => e.session === events[0].session);
        if (events.every((e) => arrived.some((a) => key(a) === key(e)))) break;
        await pause(250);
      }
      assert.deepEqual(events.filter((e) => !arrived.some((a) => key(a) === key(e))), [], what);
      assert.equal(new Set(arrived.map((e) => e.event_id)).size, arrived.length, `${what}: each event once`);
    };

    await context.setOffline(false);
    await setVisible(cdp, false); // the beacons; the fetches fail
    await setVisible(cdp, true);
    await untilCollected(played, 'every event of the offline session reached the collector by beacon alone');
    assert.ok((await read(cdp, 'window.uploadTries')).beacons > 0, 'beacons carried them');

    // Fetch alone: a next start (which sends what waited at once) and a hide bring its events.
    await read(cdp, "localStorage.setItem('uploadsBy', 'fetch')");
    const next = logged.length;
    await page.reload();
    await untilFirstFrame(cdp);
    await untilReport(cdp, 'the level after the start', (r) => r.ball);
    await until(cdp, 'an event of the next start', 'true', () => logged.length > next, 10);
    await setVisible(cdp, false);
    await setVisible(cdp, true);
    await untilCollected(logged.slice(next).filter((e) => e.session === logged[next].session),
                         'every event of the next start reached the collector by fetch alone');
    assert.ok((await read(cdp, 'window.uploadTries')).fetches > 0, 'fetches carried them');
    await context.close();
  } finally {
    await collector.close();
    rmSync(work, {recursive: true, force: true});
  }
}));

// ---- What phones and browsers do to a page: a lost GPU, storage that fails, the page's life cycle ----

const kGame = (r) => r && r.ball;
// Accepts the consent and taps to play; returns the report once the ball rolls.
async function startRolling(page, cdp) {
  await untilFirstFrame(cdp);
  await tapButton(page, cdp, 'AcceptButton');
  await untilReport(cdp, 'the level', kGame, 30);
  await tapButton(page, cdp, 'TapToPlayButton');
  return untilReport(cdp, 'the ball to roll', (r) => r.ball.rolling);
}

// The share of the game screen's middle band (in a screenshot) that is not black.
async function litShare(cdp, png, width, height) {
  const points = [];
  for (let i = 1; i < 10; ++i) for (let j = 1; j < 10; ++j) points.push([Math.round(width * i / 10), Math.round(height * j / 10)]);
  const colours = await pixelsAt(cdp, png, points);
  return colours.filter(([r, g, b]) => r + g + b > 40).length / colours.length;
}

const kCanvasContext = `document.getElementById('screen').getContext('webgl2')`;

test('a GPU context lost in the middle of a level is taken back: the picture comes back and the level goes on', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext({...kPhone, deviceScaleFactor: 1});
  const page = await context.newPage();
  const problems = problemsOf(page);
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  await startRolling(page, cdp);
  const {width, height} = kPhone.viewport;
  assert.ok(await litShare(cdp, await page.screenshot(), width, height) > 0.9, 'the level is on screen');

  // As a phone's browser does when the player switches apps or memory runs short.
  assert.equal(await read(cdp, `(() => { const gl = ${kCanvasContext};
    window.loseContext = gl.getExtension('WEBGL_lose_context'); window.loseContext.loseContext(); return gl.isContextLost(); })()`), true);
  await pause(300);
  const lostAt = await ballZ(cdp);
  await pause(700);
  assert.equal(await ballZ(cdp), lostAt, 'the game waits while it cannot be seen');

  await read(cdp, 'window.loseContext.restoreContext()');
  await until(cdp, 'the context back', `${kCanvasContext}.isContextLost()`, (lost) => lost === false, 10);
  await until(cdp, 'the level to go on', kReport, (r) => r.ball.position[2] > lostAt + 1, 10);
  await pause(300);
  assert.ok(await litShare(cdp, await page.screenshot(), width, height) > 0.9, 'the picture is back');
  assert.ok(said.some((l) => l.includes('the GL context was lost')) && said.some((l) => l.includes('the GL context is back')),
            'the log says what happened');
  assert.deepEqual(problems, [], 'the page logged no errors');
}));

// Lines of the console that say progress is not being kept.
const notKeptLines = (said) => said.filter((l) => l.includes('progress is not being kept'));
const kNote = `(() => { const n = document.getElementById('storage-note'); return n ? n.textContent : null; })()`;

test('without IndexedDB the game starts and plays, and says once that progress is not kept', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext({...kPhone, deviceScaleFactor: 1});
  // As in some private windows and embedded views.
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', {get: () => undefined, configurable: true}));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  const rolling = await startRolling(page, cdp);
  assert.equal(rolling.launch.storedConsent, 1, 'the consent holds for the visit');
  await until(cdp, 'the ball to roll on', kReport, (r) => r.ball.position[2] > rolling.ball.position[2] + 1, 10);
  assert.equal(notKeptLines(said).length, 1, `said once: ${JSON.stringify(notKeptLines(said))}`);
  assert.ok(notKeptLines(said)[0].includes('no IndexedDB'), notKeptLines(said)[0]);
  assert.match(await read(cdp, kNote), /not being saved/, 'a note on screen says so');
  assert.deepEqual(errors, [], 'nothing thrown');
}));

// The kept copy of the store: what IndexedDB holds of /data/store.json, parsed, or null.
const keptStore = async (cdp) => {
  const {kept} = await storedCopies(cdp, '/data/store.json');
  return kept === null ? null : JSON.parse(kept);
};

// Transactions that write to IndexedDB abort at their commit while `window.commitsFail` is set, as the
// browser aborts them when the origin's quota or the disk is full (a browser's own quota cannot be
// filled here: Chromium lets these small writes through whatever quota it is given).
const failCommits = (fromTheStart) => {
  window.commitsFail = fromTheStart;
  const open = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    const transaction = open.call(this, stores, mode, ...rest);
    if (mode === 'readwrite' && window.commitsFail) setTimeout(() => { try { transaction.abort(); } catch (e) {} }, 0);
    return transaction;
  };
};

test('a full quota from the start: the game plays, says so once, tries again, and keeps progress once there is room', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext({...kPhone, deviceScaleFactor: 1});
  await context.addInitScript(failCommits, true);
  const page = await context.newPage();
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  const rolling = await startRolling(page, cdp);
  await until(cdp, 'the ball to roll on', kReport, (r) => r.ball.position[2] > rolling.ball.position[2] + 1, 10);
  await until(cdp, 'the failed copy said', 'true', () => notKeptLines(said).length > 0, 20);
  assert.equal(await keptStore(cdp), null, 'nothing could be kept');
  assert.match(await read(cdp, kNote), /not being saved/, 'a note on screen says so');

  // Room again: a later try, by itself, keeps what the game saved.
  await read(cdp, 'window.commitsFail = false');
  const kept = await until(cdp, 'the store kept once there is room', `(${kStoredCopies})('/data/store.json')`,
                           (c) => c.kept !== null && c.kept === c.seen, 70);
  assert.equal(JSON.parse(kept.kept).values.Policy.value, 1, 'the kept store holds the consent');
  assert.ok(said.some((l) => l.includes('progress is being kept again')), 'the console says it is kept again');
  assert.equal(notKeptLines(said).length, 1, `said once however many tries failed: ${JSON.stringify(notKeptLines(said))}`);
  assert.deepEqual(errors, [], 'nothing thrown');
}));

test('a copy that fails at its commit is said once and tried again, and progress is kept from then on', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext({...kPhone, deviceScaleFactor: 1});
  await context.addInitScript(failCommits, false);
  const page = await context.newPage();
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  await untilFirstFrame(cdp);
  await tapButton(page, cdp, 'AcceptButton');
  await untilKept(cdp, '/data/store.json', 'the consent');

  await read(cdp, 'window.commitsFail = true');
  await untilReport(cdp, 'the level', kGame, 30);
  await tapButton(page, cdp, 'TapToPlayButton'); // the game goes on while its copies fail
  await setVisible(cdp, false); // a copy now, which fails
  await setVisible(cdp, true);
  await until(cdp, 'the failed copy said', 'true', () => notKeptLines(said).length > 0, 20);
  const stale = await keptStore(cdp);

  await read(cdp, 'window.commitsFail = false');
  const kept = JSON.parse(await untilKept(cdp, '/data/store.json', 'after the disk has room', 30));
  assert.notDeepEqual(kept, stale, 'what was saved while copies failed is kept now');
  assert.equal(notKeptLines(said).length, 1, 'said once');
  // And the copies go on: the next save is kept too.
  await setVisible(cdp, false);
  await untilKept(cdp, '/data/store.json', 'the next save');
  await setVisible(cdp, true);
  await untilReport(cdp, 'the ball rolling on', (r) => r.ball.rolling);
}));

// Counts the page's requests to keep its storage; the browser is asked as well.
const watchPersist = () => {
  window.persistAsked = 0;
  const persist = navigator.storage.persist.bind(navigator.storage);
  navigator.storage.persist = () => (window.persistAsked++, persist());
  navigator.storage.persisted = () => Promise.resolve(false);
};

test('the browser is asked once to keep the storage, after the first completed level', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext({...kPhone, deviceScaleFactor: 1});
  await context.addInitScript(watchPersist);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  await startRolling(page, cdp);
  assert.equal(await read(cdp, 'window.persistAsked'), 0, 'not before a level is completed');
  // Rolled straight, the ball reaches level 1's finale and its completion screen.
  await untilReport(cdp, 'the completion screen', (r) => r.finales.length > 0 && r.finales[0].completeScreen !== null, 150);
  await until(cdp, 'the browser asked to keep the storage', 'window.persistAsked', (n) => n > 0, 10);
  await tapButton(page, cdp, 'NextButton');
  await untilReport(cdp, 'the next level', (r) => r.levelRow === 1, 30);
  await setVisible(cdp, false); // more saves and copies
  await setVisible(cdp, true);
  await pause(500);
  assert.equal(await read(cdp, 'window.persistAsked'), 1, 'asked once');
}));

// Whether the page came back from the back-forward cache, as it tells on `pageshow`.
const watchPageShows = () => {
  window.restoredFromCache = false;
  addEventListener('pageshow', (e) => { if (e.persisted) window.restoredFromCache = true; });
};

test('a rotation, a frozen tab, a back and forward, a cancelled touch and an interrupted sound: the game goes on', () => withBrowser(async (browser, address) => {
  const context = await browser.newContext(kPhone);
  await context.addInitScript(watchPageShows);
  const page = await context.newPage();
  const problems = problemsOf(page);
  const cdp = await context.newCDPSession(page);
  await page.goto(address);
  await startRolling(page, cdp);
  const canvasSize = `(() => { const c = document.getElementById('screen'); return [c.width, c.height]; })()`;
  const rollsOn = async (session, what) => {
    const z = await ballZ(session);
    await until(session, `the ball to roll on ${what}`, kReport, (r) => r.ball.position[2] > z + 0.5, 10);
  };

  // Turned sideways the canvas follows the screen, and the game asks to be held upright and waits there;
  // upright again, it goes on where it was and the finger still steers.
  await page.setViewportSize({width: 740, height: 360});
  await until(cdp, 'a landscape canvas', canvasSize, ([w, h]) => w === 1480 && h === 720, 5);
  await until(cdp, 'the notice to turn the phone upright', kTurnNotice, (shown) => shown, 5);
  const sidewaysAt = await ballZ(cdp);
  await pause(700);
  assert.equal(await ballZ(cdp), sidewaysAt, 'the game waits while the phone is sideways');
  await page.setViewportSize(kPhone.viewport);
  await until(cdp, 'a portrait canvas', canvasSize, ([w, h]) => w === 720 && h === 1480, 5);
  assert.equal(await read(cdp, kTurnNotice), false, 'upright, the notice goes');
  await rollsOn(cdp, 'upright again');
  const x = (await rolledPastPickups(cdp)).ball.position[0];
  await drag(cdp, {x: 180, y: 600}, {x: 80, y: 600}, 10);
  await until(cdp, 'the finger to steer after the turns', kReport, (r) => r.ball.position[0] < x - 0.3, 5);

  // A touch the browser cancels (a system gesture took it) lifts that finger: it steers no more.
  await touch(cdp, 'touchStart', [{id: 5, x: 180, y: 600}]);
  await touch(cdp, 'touchCancel', []);
  await pause(200);
  const cancelledAt = await ballX(cdp);
  await touch(cdp, 'touchStart', [{id: 6, x: 60, y: 600}]);
  await move(cdp, [{id: 6, x: 60, y: 600}], [{id: 6, x: 90, y: 600}], 10);
  await until(cdp, 'a new finger to steer', kReport, (r) => r.ball.position[0] > cancelledAt + 0.3, 5);
  await touch(cdp, 'touchEnd', []);

  // Frozen for a while (a tab in the background), then woken: the game goes on where it was.
  await cdp.send('Page.setWebLifecycleState', {state: 'frozen'});
  await pause(1500);
  await cdp.send('Page.setWebLifecycleState', {state: 'active'});
  await rollsOn(cdp, 'after the freeze');

  // An incoming call takes the sound (the system suspends the audio context): it comes back after it.
  assert.deepEqual(await soundOnce(cdp, 'running'), ['running'], 'the sound plays');
  await read(cdp, `Promise.all(Object.values(AL.contexts).map((c) => c.audioCtx.suspend()))`);
  assert.deepEqual(await soundOnce(cdp, 'running'), ['running'], 'the sound is back after the interruption');

  // Away to another page and back: from the back-forward cache the game goes on; reloaded, it remembers.
  const level = (await read(cdp, kReport)).storedLevelNo;
  await page.goto('about:blank');
  await page.goBack();
  const back = await context.newCDPSession(page);
  await untilReport(back, 'the game after coming back', kGame, 30);
  if (await read(back, 'window.restoredFromCache')) {
    await untilReport(back, 'the ball rolling on', (r) => r.ball.rolling, 5);
    await rollsOn(back, 'after the back-forward cache');
    assert.deepEqual(await soundOnce(back, 'running'), ['running'], 'the sound is back after the cache');
  } else {
    assert.equal((await read(back, kReport)).storedLevelNo, level, 'reloaded, the level is kept');
  }
  assert.deepEqual(problems, [], 'the page logged no errors');
}));
