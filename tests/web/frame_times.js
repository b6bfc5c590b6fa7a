// Reports the page's frame times (it never fails a build): a crowded battle opened straight from the
// page's query, at a phone's size, in the system's chromium.
// Usage: node tests/web/frame_times.js PAGE_FOLDER [QUERY] [SECONDS]   (defaults: stage=40&autoplay, 20)
'use strict';
const {spawn} = require('child_process');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [pageFolder, query = 'stage=40&autoplay', seconds = '20'] = process.argv.slice(2);
const PORT = 18000 + (process.pid % 1000);

(async () => {
  const server = spawn('node', [path.join(__dirname, '..', '..', 'web', 'serve.js'), pageFolder, String(PORT)],
                       {stdio: 'ignore'});
  await new Promise((r) => setTimeout(r, 500));
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          headless: true, args: ['--no-sandbox', '--disable-gpu']});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await page.goto(`http://localhost:${PORT}/?${query}`);
    await page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 60000});
    await new Promise((r) => setTimeout(r, 3000));  // the battle's start-up and its first wave
    const times = await page.evaluate((ms) => new Promise((resolve) => {
      const out = [];
      let last = performance.now();
      const end = last + ms;
      function frame(now) {
        out.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(frame);
        else resolve(out);
      }
      requestAnimationFrame(frame);
    }), Number(seconds) * 1000);
    const probe = await page.evaluate(() => JSON.parse(UTF8ToString(Module._buzzoff_probe())));
    times.sort((a, b) => a - b);
    const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1);
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    console.log(`${query}: ${times.length} frames in ${seconds} s on screen "${probe.screen}", ${probe.kills} kills; ` +
                `mean ${mean.toFixed(1)} ms (${(1000 / mean).toFixed(1)} fps), median ${at(0.5)}, 95th ${at(0.95)}, ` +
                `99th ${at(0.99)}, worst ${at(1)} ms`);
  } finally {
    await browser.close();
    server.kill();
  }
})().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
