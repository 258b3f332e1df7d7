// Measures the page: the size of everything in build-web/ compressed with brotli and with gzip (as a
// server would send it), and the time from navigation to the first frame that takes a tap in headless
// Chromium (the median of several cold loads with an empty cache and storage); then takes a screenshot
// of the game in a phone frame.
//   node bench/web/figures.mjs BUILD_WEB_DIR PHONE_SCREENSHOT.png [LOADS]
import {join, dirname} from 'node:path';
import {spawn, execFileSync} from 'node:child_process';
import {once} from 'node:events';
import {fileURLToPath} from 'node:url';
import {createRequire} from 'node:module';
import {pageSizes} from '../../app/web/page_size.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '../../tests/web/package.json'));
const {chromium} = require('playwright-core');

const [webDir, phoneShot, loadsArgument = '5'] = process.argv.slice(2);
if (!webDir || !phoneShot) {
  console.error('usage: node bench/web/figures.mjs BUILD_WEB_DIR PHONE_SCREENSHOT.png [LOADS]');
  process.exit(2);
}

const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';
const {rows, total} = pageSizes(webDir);
console.log(`  ${'file'.padEnd(28)} ${'raw'.padStart(10)} ${'brotli'.padStart(10)} ${'gzip'.padStart(10)}`);
for (const row of rows) {
  console.log(`  ${row.file.padEnd(28)} ${kb(row.raw).padStart(10)} ${kb(row.brotli).padStart(10)} ${kb(row.gzip).padStart(10)}`);
}
console.log(`  ${'all of build-web/'.padEnd(28)} ${kb(total.raw).padStart(10)} ${kb(total.brotli).padStart(10)} ${kb(total.gzip).padStart(10)}`);

const chromiumPath = process.env.CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], {encoding: 'utf8'}).trim();
const server = spawn(process.execPath, [join(here, '../../app/web/serve.mjs'), webDir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
const [line] = await once(server.stdout, 'data');
const address = String(line).match(/http:\/\/127\.0\.0\.1:\d+\//)[0];
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--no-first-run'],
});
const phone = {viewport: {width: 360, height: 740}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const tallPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
try {
  const times = [];
  for (let i = 0; i < Number(loadsArgument); ++i) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForFunction(() => window.numroll && window.numroll.firstFrameAt !== null, null, {timeout: 60000});
    times.push(await page.evaluate(() => window.numroll.firstFrameAt));
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`first interactive frame after navigation: median ${Math.round(times[times.length >> 1])} ms ` +
              `(${times.map(Math.round).join(', ')} ms over ${times.length} cold loads, headless Chromium, software GL)`);

  // The game a few seconds in, then the same picture inside a drawn phone.
  // On a tall phone (390 × 844 at 3×) with a notch and a home indicator, as the browser reports them.
  const context = await browser.newContext(tallPhone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 47, bottom: 34}});
  await page.goto(address);
  await page.waitForFunction(() => window.numroll && window.numroll.firstFrameAt !== null, null, {timeout: 60000});
  const accept = await (await page.waitForFunction(() => window.numroll.buttonCentre('AcceptButton'), null, {timeout: 30000, polling: 200})).jsonValue();
  await page.touchscreen.tap(accept.x, accept.y);
  await page.waitForFunction(() => window.numroll.report().ball, null, {timeout: 30000, polling: 200});
  // Tapped until the ball rolls: a tap before the button takes taps is lost, as it would be on a phone.
  for (let tries = 0; !(await page.evaluate(() => window.numroll.report().ball.rolling)); ++tries) {
    if (tries === 5) throw new Error('the ball did not start rolling after five taps on tap to play');
    const play = await (await page.waitForFunction(() => window.numroll.buttonCentre('TapToPlayButton'), null, {timeout: 30000, polling: 200})).jsonValue();
    await page.touchscreen.tap(play.x, play.y);
    await page.waitForTimeout(300);
  }
  await page.waitForTimeout(2500);
  const shot = await page.screenshot();
  await context.close();

  // The picture the page drew at the phone's 1170 × 2532 pixels, in a phone with its camera island over the notch.
  const framed = await browser.newContext({viewport: {width: 540, height: 1020}, deviceScaleFactor: 2});
  const framePage = await framed.newPage();
  await framePage.setContent(`<body style="margin:0;background:#e8eaf0;display:flex;align-items:center;justify-content:center;height:100vh">
    <div style="padding:14px;border-radius:60px;background:#111;box-shadow:0 20px 50px #0005,inset 0 0 0 2px #444">
      <div style="position:relative;width:390px;height:844px;border-radius:48px;overflow:hidden;background:#000">
        <img src="data:image/png;base64,${shot.toString('base64')}" style="width:390px;height:844px;display:block">
        <div style="position:absolute;top:11px;left:50%;width:120px;height:34px;margin-left:-60px;border-radius:17px;background:#111"></div>
        <div style="position:absolute;bottom:8px;left:50%;width:134px;height:5px;margin-left:-67px;border-radius:3px;background:#fffc"></div>
      </div></div></body>`);
  await framePage.screenshot({path: phoneShot});
  console.log(`phone screenshot: ${phoneShot}`);
} finally {
  await browser.close();
  server.kill();
}
