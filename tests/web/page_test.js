// The browser build in the system's chromium, as a phone shows it: the page loads without console
// errors, its first frame time is kept, the title matches the desktop's headless picture of the same
// seed and size, touches go through the title into the tutorial and slap its first mosquito, and
// after a reload the save folder comes back from IndexedDB.
// Usage: node tests/web/page_test.js PAGE_FOLDER NATIVE_GAME [OUT_FOLDER]
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [pageFolder, nativeGame, outFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'buzzoff-page-'))] =
  process.argv.slice(2);
fs.mkdirSync(outFolder, {recursive: true});
const SEED = 7;
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// Title pictures: a pixel differs when a channel is off by more than PIXEL_TOLERANCE. The title's
// big mosquito, its shadow and the tapping hand move with the real clock in the page and with the
// fixed frame time on the desktop: in different places they make 4 to 6 % of the pixels differ.
const PIXEL_TOLERANCE = 24;
const DIFFERING_ALLOWED = 0.08;
const SAVE_FILE = '/save/buzzoff/save.db';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}
async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

async function main() {
  const port = await freePort();
  const server = spawn('node', [path.join(__dirname, '..', '..', 'web', 'serve.js'), pageFolder, String(port)],
                       {stdio: 'ignore'});
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--disable-gpu'],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push('console error: ' + m.text());
    });
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
    page.on('requestfailed', (r) => problems.push('request failed: ' + r.url()));
    // The first drawn frame: the first animation frame whose canvas holds a drawn pixel.
    await page.evaluateOnNewDocument(() => {
      function look() {
        const canvas = document.getElementById('canvas');
        const ctx = canvas && canvas.width > 1 && window.Module && Module.calledRun ? canvas.getContext('2d') : null;
        if (ctx && ctx.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data[3] > 0) {
          window.firstFrameMs = performance.now();
          return;
        }
        requestAnimationFrame(look);
      }
      requestAnimationFrame(look);
    });
    const probe = () => page.evaluate(() => (window.Module && Module._buzzoff_probe && Module.calledRun
                                                ? JSON.parse(UTF8ToString(Module._buzzoff_probe())) : null));
    const url = `http://localhost:${port}/?seed=${SEED}`;
    await page.goto(url);
    const firstFrame = await until('the first frame', () => page.evaluate(() => window.firstFrameMs), 60);
    console.log(`first frame: ${Math.round(firstFrame)} ms after the page was opened`);
    await until('the title', async () => (await probe())?.screen === 'cover', 30);

    // The title beside the desktop's: the same seed, size and typeface.
    await sleep(2000);
    const nativePicture = path.join(outFolder, 'title_native.png');
    execFileSync(nativeGame, ['--headless', '--seed', String(SEED), '--window', `${PHONE.width}x${PHONE.height}`,
                              '--frames', '120', '--screenshot', nativePicture],
                 {env: {...process.env, XDG_DATA_HOME: outFolder}, stdio: 'inherit'});
    await page.screenshot({path: path.join(outFolder, 'title_page.png')});
    const compared = await page.evaluate(async (png, tolerance) => {
      const canvas = document.getElementById('canvas');
      const own = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      const blob = await (await fetch('data:image/png;base64,' + png)).blob();
      const bitmap = await createImageBitmap(blob);
      if (bitmap.width !== own.width || bitmap.height !== own.height)
        return {size: `${own.width}x${own.height} against ${bitmap.width}x${bitmap.height}`};
      const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      c.drawImage(bitmap, 0, 0);
      const other = c.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let differing = 0, worst = 0;
      for (let i = 0; i < other.length; i += 4) {
        const d = Math.max(Math.abs(other[i] - own.data[i]), Math.abs(other[i + 1] - own.data[i + 1]),
                           Math.abs(other[i + 2] - own.data[i + 2]));
        worst = Math.max(worst, d);
        if (d > tolerance) ++differing;
      }
      return {share: differing / (other.length / 4), worst};
    }, fs.readFileSync(nativePicture).toString('base64'), PIXEL_TOLERANCE);
    if (compared.size) throw new Error('the title is ' + compared.size + ' on the desktop');
    console.log(`title against the desktop's: ${(compared.share * 100).toFixed(2)} % of pixels differ by more ` +
                `than ${PIXEL_TOLERANCE}, worst ${compared.worst}`);
    if (compared.share > DIFFERING_ALLOWED) throw new Error('the title differs from the desktop one');

    // Through the title and the story button into the tutorial, by touch.
    await page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.75);
    const menu = await until('the main menu', async () => {
      const p = await probe();
      return p?.screen === 'start' && p.story ? p : null;
    }, 30);
    await sleep(1000);
    await page.touchscreen.tap(menu.story[0], menu.story[1]);
    await until('the tutorial', async () => (await probe())?.tutorial, 30);
    const slapped = await until('the first mosquito slapped', async () => {
      const p = await probe();
      if (!p || !p.tutorial) return null;
      if (p.kills > 0) return p;
      const at = p.step === 3 && p.pointer ? p.pointer : p.next;
      if (at) await page.touchscreen.tap(at[0], at[1]);
      await sleep(p.step === 3 ? 150 : 800);
      return null;
    }, 90);
    console.log(`tutorial: the first mosquito slapped (step ${slapped.step})`);

    // The save folder reaches IndexedDB and comes back with the page.
    await until('the save copied to IndexedDB',
                () => page.evaluate(() => !Module.buzzoffSavesPending && FS.analyzePath('/save/buzzoff/save.db').exists), 30);
    const saved = await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/save');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/buzzoff/save.db');
        get.onsuccess = () => resolve(get.result ? get.result.contents.length : 0);
      };
    }));
    if (!saved) throw new Error('no save in IndexedDB');
    await page.reload();
    await until('the title after the reload', async () => (await probe())?.screen === 'cover', 60);
    const restored = await page.evaluate((file) => FS.analyzePath(file).exists ? FS.stat(file).size : 0, SAVE_FILE);
    console.log(`save: ${saved} bytes in IndexedDB, ${restored} bytes back after the reload`);
    if (!restored) throw new Error('the save did not come back after the reload');
  } finally {
    await browser.close();
    server.kill();
  }
  if (problems.length) throw new Error(problems.join('\n'));
  console.log('page test passed; pictures in ' + outFolder);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
