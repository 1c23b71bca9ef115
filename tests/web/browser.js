// Headless Chromium from Debian driven by puppeteer-core, a static server of
// the site on loopback, and reading xterm.js's screen: what every journey of
// the page shares.
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8', '.data': 'application/octet-stream',
};

// Serves root as a plain static host does; extra maps a path to bytes.
function serve(root, extra = {}) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    if (server.offline) {
      req.socket.destroy();
      return;
    }
    if (extra[rel] !== undefined) {
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(rel)] || 'application/octet-stream' });
      res.end(extra[rel]);
      return;
    }
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch(profileDir) {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--user-data-dir=' + profileDir];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
    defaultViewport: { width: 1280, height: 800 } });
}

function freshProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-chromium-')); }

// The screen as xterm.js holds it: per row the text and per cell the colours.
async function screen(page) {
  return page.evaluate(() => {
    const b = window.zepoTerminal.buffer.active;
    const rows = [];
    for (let y = 0; y < 25; ++y) {
      const line = b.getLine(b.viewportY + y);
      const cells = [];
      let text = '';
      for (let x = 0; x < 80; ++x) {
        const c = line.getCell(x);
        const ch = c.getChars() || ' ';
        text += ch;
        cells.push({ ch, fg: c.isFgDefault() ? -1 : c.getFgColor(), bg: c.isBgDefault() ? -1 : c.getBgColor(),
          bold: c.isBold() !== 0, inverse: c.isInverse() !== 0, blink: c.isBlink() !== 0 });
      }
      rows.push({ text, cells });
    }
    return rows;
  });
}

async function screenText(page) { return (await screen(page)).map((r) => r.text).join('\n'); }

async function waitForText(page, text, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const now = await screenText(page);
    if (now.includes(text)) return now;
    if (Date.now() > end) throw new Error('"' + text + '" never came on the screen:\n' + now);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Types as the pupil does, into the focused terminal.
async function keys(page, ...list) {
  for (const k of list) {
    if (typeof k === 'string' && k.length > 1 && !/^(F\d+|Enter|Escape|Tab|Backspace|Arrow\w+|Page\w+|Home|End|Delete|Insert)$/.test(k)) {
      await page.keyboard.type(k);
    } else {
      await page.keyboard.press(k);
    }
    await new Promise((r) => setTimeout(r, 30));
  }
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.errors = errors;
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.zepoTerminal && window.Module && window.Module.calledRun, { timeout: 20000 });
  return page;
}

module.exports = { serve, launch, freshProfile, screen, screenText, waitForText, keys, openPage };
