// Figures of the page, printed and never judged: its size gzipped, the time
// to the first screen, key to frame, and a load of 65 535 pairs beside the
// terminal program's.
// Usage: node figures.js SITE_DIR [NATIVE_LOAD_BENCH]
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const b = require('./browser');

const site = path.resolve(process.argv[2]);
const nativeBench = process.argv[3];
const median = (xs) => { const s = [...xs].sort((p, q) => p - q); return s[Math.floor(s.length / 2)]; };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function sizes() {
  let raw = 0, gz = 0, font = 0;
  const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).forEach((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return walk(p);
    const g = zlib.gzipSync(fs.readFileSync(p), { level: 9 }).length;
    if (/\.ttf$/.test(e.name)) font += g;
    else { raw += fs.statSync(p).size; gz += g; }
  });
  walk(site);
  console.log(`page without the font: ${(raw / 1024).toFixed(0)} KiB, gzipped ${(gz / 1024).toFixed(0)} KiB (goal 250 KB)`);
  console.log(`the font gzipped: ${(font / 1024).toFixed(0)} KiB`);
}

async function withBrowser(work) {
  const profile = b.freshProfile();
  const browser = await b.launch(profile);
  try { return await work(browser); } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  sizes();
  const server = await b.serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;

  // Cold: a fresh profile each time, so nothing is cached.
  const firsts = [];
  for (let i = 0; i < 10; ++i) {
    firsts.push(await withBrowser(async (browser) => {
      const page = await b.openPage(browser, url);
      await page.waitForFunction(() => window.zepoPage.firstScreenAt > 0, { timeout: 20000 });
      return page.evaluate(() => window.zepoPage.firstScreenAt);
    }));
  }
  console.log(`first screen from the start of navigation, cold: median ${median(firsts).toFixed(0)} ms over 10 runs (goal 250 ms)`);

  await withBrowser(async (browser) => {
    const page = await b.openPage(browser, url);
    await b.waitForText(page, 'Laga av ZEPO-gjengen');
    await page.focus('#screen textarea');
    const times = [];
    for (let i = 0; i < 30; ++i) {
      const before = await page.evaluate(() => window.zepoPage.lastFrameAt);
      await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
      await page.waitForFunction((t) => window.zepoPage.lastFrameAt > t, {}, before);
      await sleep(20);
      times.push(await page.evaluate(() => window.zepoPage.lastFrameAt - window.zepoPage.lastInputAt));
    }
    console.log(`key to frame in the main menu: median ${median(times).toFixed(1)} ms, worst ${Math.max(...times).toFixed(1)} ms over 30 keys (goal 5 ms)`);
  });

  // 65 535 pairs, imported once, then the start with and without the list.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-figures-'));
  const list = path.join(dir, 'STOR.txt');
  let text = '';
  for (let i = 0; i < 65535; ++i) text += `ord${i}\tword${i}\n`;
  fs.writeFileSync(list, text);
  await withBrowser(async (browser) => {
    let page = await b.openPage(browser, url);
    await b.waitForText(page, 'Laga av ZEPO-gjengen');
    await (await page.$('#import-file')).uploadFile(list);
    await page.waitForFunction(() => /STOR er henta inn/.test(document.getElementById('messages').textContent), { timeout: 120000 });
    // F3 with the list's name already chosen: from the key to the frame that
    // says it is loaded, the file read from the page's own file system.
    const loads = [];
    for (let i = 0; i < 5; ++i) {
      await page.close();
      page = await b.openPage(browser, url + '?list=STOR');
      await b.waitForText(page, 'STOR henta', 60000);
      await page.focus('#screen textarea');
      await page.evaluate(() => { window.zepoPage.lastFrameAt = 0; });
      await page.keyboard.press('F3');
      // The last frame after the key, once no new one has come for 300 ms.
      await page.waitForFunction(() => window.zepoPage.lastFrameAt > 0, { timeout: 60000 });
      for (let last = -1; ;) {
        await sleep(300);
        const now = await page.evaluate(() => window.zepoPage.lastFrameAt);
        if (now === last) break;
        last = now;
      }
      loads.push(await page.evaluate(() => [window.zepoPage.firstFrameAfterInput - window.zepoPage.lastInputAt,
        window.zepoPage.lastFrameAt - window.zepoPage.lastInputAt]));
    }
    // The message label flashes for 100 ms once the list is in: the first
    // frame after the key is the load, the last one ends the flash.
    console.log(`load of 65 535 pairs with F3 in the page: key to the first frame median ${median(loads.map((l) => l[0])).toFixed(1)} ms, ` +
      `to the last (after the message's 100 ms flash) ${median(loads.map((l) => l[1])).toFixed(1)} ms, over 5`);
  });
  fs.rmSync(dir, { recursive: true, force: true });
  if (nativeBench && fs.existsSync(nativeBench)) {
    const out = execFileSync(nativeBench, { encoding: 'utf8' }).split('\n').filter((l) => /^load:/.test(l));
    console.log(`the terminal program's load (${path.basename(nativeBench)}): ${out.join(' ')} (goal: the page within 3 times)`);
  }
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
