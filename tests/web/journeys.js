// Journeys of the page in headless Chromium: each in a browser with a fresh
// profile, the screen read from xterm.js's buffer.
// Usage: node journeys.js SITE_DIR ZEPO_BINARY DATA_DIR [NAME...]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser');
const native = require('./native');

const [site, zepo, data] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const only = process.argv.slice(5);
const kPairs = [['hus', 'house'], ['katt', 'cat']];

function check(ok, what) { if (!ok) throw new Error(what); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function registerPairs(page, pairs) {
  await b.keys(page, 'F5');
  await b.waitForText(page, 'Registrering av nye gloser');
  for (const [nor, foreign] of pairs) {
    await b.waitForText(page, 'Skriv inn glosa på Norsk:');
    await b.keys(page, nor, 'Enter');
    await b.waitForText(page, 'Skriv inn glosa på Engelsk:');
    await b.keys(page, foreign, 'Enter');
  }
  await b.keys(page, 'Escape');
  await b.waitForText(page, 'registrert!');
}

// F2 with a name of our own; answers yes when the file is there already.
async function saveAs(page, name, expected, shown = 'DEMOFIL') {
  await b.keys(page, 'F2');
  await b.waitForText(page, shown);
  await b.keys(page, 'F4');
  await b.waitForText(page, 'Filnamn: 1-8 teikn');
  await b.keys(page, name, 'Enter');
  await sleep(200);
  await b.keys(page, 'Enter');
  await sleep(300);
  if ((await b.screenText(page)).includes('Fil eksisterer!')) await b.keys(page, 'j');
  await b.waitForText(page, expected);
}

async function started(browser, url) {
  const page = await b.openPage(browser, url);
  await b.waitForText(page, 'Laga av ZEPO-gjengen');
  await page.focus('#screen textarea');
  return page;
}

function cellsDiffer(web, term) {
  // The default colours are the screen's light grey on black.
  const eff = (c) => {
    let fg = c.fg < 0 ? 7 : c.fg, bg = c.bg < 0 ? 0 : c.bg;
    if (c.inverse) [fg, bg] = [bg, fg];
    return { ch: c.ch, fg: c.ch === ' ' ? 0 : fg, bg, blink: c.blink };
  };
  const diffs = [];
  for (let r = 0; r < 25; ++r)
    for (let c = 0; c < 80; ++c) {
      const a = eff(web[r].cells[c]), t = eff(term[r].cells[c]);
      if (a.ch !== t.ch || a.fg !== t.fg || a.bg !== t.bg || a.blink !== t.blink)
        diffs.push(`row ${r + 1} column ${c + 1}: page ${JSON.stringify(a)}, terminal ${JSON.stringify(t)}`);
    }
  return diffs;
}

const journeys = {
  // The same first screen as the terminal program, cell for cell.
  async firstScreen({ browser, url }) {
    const page = await started(browser, url);
    await sleep(300);
    const web = await b.screen(page);
    const term = native.firstScreen(zepo, data);
    const diffs = cellsDiffer(web, term);
    check(diffs.length === 0, diffs.length + ' cells differ:\n' + diffs.slice(0, 10).join('\n'));
    check(page.errors.length === 0, 'errors on the page: ' + page.errors.join('; '));
  },

  // Two pairs registered and saved are there after a reload.
  async saveAndReload({ browser, url }) {
    let page = await started(browser, url);
    await registerPairs(page, kPairs);
    await saveAs(page, 'MINE', 'Gloser lagra til ZEPO fil: (MINE).');
    await page.close();
    page = await started(browser, url + '?list=MINE');
    await b.waitForText(page, 'Antall gloser:      2');
    await b.keys(page, 'F6');
    const text = await b.waitForText(page, 'Editere gloser i minnet');
    for (const [nor, foreign] of kPairs) check(text.includes(nor) && text.includes(foreign), nor + ' in the edit window');
  },

  // A save whose write to IndexedDB fails is a failed save: the old list stays.
  async failedSyncKeepsTheOldList({ browser, url }) {
    let page = await started(browser, url);
    await registerPairs(page, kPairs);
    await saveAs(page, 'MINE', 'Gloser lagra til ZEPO fil: (MINE).');
    await registerPairs(page, [['sol', 'sun']]);
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await saveAs(page, 'MINE', 'Lagring til ZEPO fil avbroten!', 'MINE');
    await page.close();
    page = await started(browser, url + '?list=MINE');
    await b.waitForText(page, 'Antall gloser:      2');
  },

  // A perfect test ends in the grade figure and the tune, note for note.
  async perfectTestAndTune({ browser, url }) {
    const page = await started(browser, url);
    await registerPairs(page, kPairs);
    await b.keys(page, 'F8');
    await b.waitForText(page, 'Ungdomsskule');
    await b.keys(page, 'F4');
    const before = await page.evaluate(() => window.zepoAudio.log.length);
    for (const [nor, foreign] of kPairs) {
      await b.waitForText(page, nor);
      await b.keys(page, foreign, 'Enter');
      await b.waitForText(page, 'Rett svar!');
    }
    const records = fs.readFileSync(path.join(data, 'trall.MUS'));
    const table = [267, 294, 330, 349, 392, 440, 494];
    const hz = (n) => (n === 0 ? 0 : n <= 35 ? table[(n - 1) % 7] * 2 ** Math.floor((n - 1) / 7) : n);
    const notes = [];
    for (let i = 0; i + 3 <= records.length; i += 3) notes.push([hz(records[i]), records[i + 1] | (records[i + 2] << 8)]);
    const total = notes.reduce((s, n) => s + n[1], 0);
    await b.waitForText(page, 'Trykk ein tast', 15000 + total);
    await sleep(total + 500);
    const log = (await page.evaluate(() => window.zepoAudio.log)).slice(before);
    const expected = notes.filter((n) => n[0] > 0);
    const tones = log.filter((e) => e.hz > 0);
    check(tones.length >= expected.length, `${tones.length} tones, the tune has ${expected.length}`);
    const tune = tones.slice(-expected.length);
    for (let i = 0; i < expected.length; ++i) check(tune[i].hz === expected[i][0], `note ${i + 1}: ${tune[i].hz} Hz, not ${expected[i][0]}`);
    // Lengths: from one note's start to the next, as the file says (rests included).
    const firstAt = log.indexOf(tune[0]);
    const played = log.slice(firstAt);
    let t = played[0].at, k = 0;
    for (const [freq, ms] of notes.slice(notes.findIndex((n) => n[0] > 0))) {
      if (freq > 0) {
        const e = played.find((x, j) => j >= k && x.hz === freq);
        check(Math.abs((e.at - t) * 1000) < 3, `a note of ${freq} Hz starts ${((e.at - t) * 1000).toFixed(1)} ms off`);
        k = played.indexOf(e) + 1;
      }
      t += ms / 1000;
    }
    const last = played[played.length - 1];
    check(last.hz === 0, 'the speaker is silent after the tune');
    const length = (last.at - played[0].at) * 1000;
    const want = notes.slice(notes.findIndex((n) => n[0] > 0)).reduce((s, n) => s + n[1], 0);
    check(Math.abs(length - want) < 3, `the tune lasts ${length.toFixed(1)} ms, not ${want}`);
    await b.keys(page, ' ');
    await b.waitForText(page, 'Karakteren du fekk vart: S');
  },

  // The error beep sounds after the first key; the box "Lyd" silences it, and
  // keys the browser would take for itself are kept from it.
  async soundSettingAndBrowserKeys({ browser, url }) {
    const page = await started(browser, url);
    await b.keys(page, 'F5');
    await b.waitForText(page, 'Skriv inn glosa på Norsk:');
    const tones = () => page.evaluate(() => window.zepoAudio.log.filter((e) => e.hz > 0).length);
    // A word holds 15 letters: the 16th is refused with the beep.
    await b.keys(page, 'abcdefghijklmnop');
    await sleep(400);
    const beeped = await tones();
    check(beeped > 0, 'the refused letter beeps');
    // The falling beep: 101 steps of 1 ms, on the audio clock and on the
    // page's own clock (waits under a timer's 4 ms go round the event loop).
    const log = await page.evaluate(() => window.zepoAudio.log);
    const first = log.findIndex((e) => e.hz === 100);
    const end = log.findIndex((e, i) => i > first && e.hz === 0);
    check(first >= 0 && end > first, 'the beep falls from 100 Hz to silence');
    const audioMs = (log[end].at - log[first].at) * 1000, wallMs = log[end].wall - log[first].wall;
    check(Math.abs(audioMs - 101) < 3, `the beep lasts ${audioMs.toFixed(1)} ms on the audio clock, not 101`);
    check(wallMs < 140, `the beep took ${wallMs.toFixed(0)} ms of the page's time`);
    await page.click('#sound');
    await page.focus('#screen textarea');
    await b.keys(page, 'q');
    await sleep(400);
    check((await tones()) === beeped, 'no tone once "Lyd" is off');
    const prevented = await page.evaluate(() => {
      const textarea = document.querySelector('#screen textarea');
      return ['F1', 'F3', 'F5', 'F11'].map((key) => {
        const e = new KeyboardEvent('keydown', { key, code: key, bubbles: true, cancelable: true });
        textarea.dispatchEvent(e);
        return e.defaultPrevented;
      });
    });
    check(prevented.every(Boolean), 'F1, F3, F5 and F11 are kept from the browser: ' + prevented);
  },

  // Leaving ZEPO keeps its last screen and offers a new start.
  async leaveAndStartAgain({ browser, url }) {
    const page = await started(browser, url);
    await b.keys(page, 'Escape');
    await b.waitForText(page, 'Er du sikker(j/n)?');
    await b.keys(page, 'j');
    await page.waitForSelector('#again', { timeout: 10000 });
    check((await b.screenText(page)).includes('Hovedmeny'), 'the last screen stays');
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    await b.waitForText(page, 'Laga av ZEPO-gjengen');
  },

  // F9: one pop-up that there is no shell, nothing else changes.
  async f9PopUp({ browser, url }) {
    const page = await started(browser, url);
    const before = await b.screenText(page);
    await b.keys(page, 'F9');
    const shown = await b.waitForText(page, 'Det finst inga kommandolinje i nettlesaren.');
    check(!shown.includes('Have a nice DOS'), 'no DOS greeting');
    await b.keys(page, 'Enter');
    await sleep(300);
    const after = await b.screenText(page);
    check(after === before, 'the screen after the pop-up is the one before:\n' + after);
  },

  // Import through the file picker, then the downloads, byte for byte as the
  // terminal program's --import and --export.
  async importAndDownload({ browser, url }) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-lists-'));
    const list = path.join(dir, 'VEKE3.txt');
    fs.writeFileSync(list, 'blåbær\tblueberry\nsjø\tsea\nørret\ttrout\n');
    const expected = native.importAndExport(zepo, list, 'VEKE3');
    const page = await started(browser, url);
    const downloads = path.join(dir, 'downloads');
    fs.mkdirSync(downloads);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const input = await page.$('#import-file');
    await input.uploadFile(list);
    await page.waitForFunction(() => /VEKE3 er henta inn/.test(document.getElementById('messages').textContent));
    await page.select('#download-list', 'VEKE3');
    await page.click('#download-text');
    await page.click('#download-files');
    const want = { 'VEKE3.txt': expected.text, 'VEKE3.ZPS': expected['.ZPS'], 'VEKE3.ZPD': expected['.ZPD'] };
    const end = Date.now() + 10000;
    while (Object.keys(want).some((f) => !fs.existsSync(path.join(downloads, f))) && Date.now() < end) await sleep(100);
    for (const [f, bytes] of Object.entries(want)) {
      check(fs.existsSync(path.join(downloads, f)), f + ' downloaded');
      check(Buffer.compare(fs.readFileSync(path.join(downloads, f)), bytes) === 0, f + ' byte for byte as the terminal program');
    }
    // A wrong list shows the importer's messages.
    fs.writeFileSync(path.join(dir, 'FEIL.txt'), 'berre eitt ord\n');
    await input.uploadFile(path.join(dir, 'FEIL.txt'));
    await page.waitForFunction(() => /FEIL\.txt:1/.test(document.getElementById('messages').textContent));
    fs.rmSync(dir, { recursive: true, force: true });
  },

  // F2's text file is offered as a download once it is kept.
  async textExportOffered({ browser, url }) {
    const page = await started(browser, url);
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-downloads-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await registerPairs(page, [['båt', 'boat'], ['hus', 'house']]);
    await b.keys(page, 'F2');
    await b.waitForText(page, 'DEMOFIL');
    await b.keys(page, 'F1', 'Enter');
    await b.waitForText(page, 'Gloser lagra til ASCII fil (DEMOFIL.TXT');
    await page.waitForFunction(() => /Last ned DEMOFIL\.txt/i.test(document.getElementById('offers').textContent));
    await page.evaluate(() => document.querySelector('#offers a').click());
    const file = path.join(downloads, 'DEMOFIL.txt');
    for (const end = Date.now() + 10000; !fs.existsSync(file) && Date.now() < end;) await sleep(100);
    // The text as the terminal program writes it: code page 865, words padded to 20, CR LF.
    const want = Buffer.concat([Buffer.from([0x62, 0x86, 0x74]), Buffer.from(' '.repeat(17) + 'boat\r\nhus' + ' '.repeat(17) + 'house\r\n')]);
    check(fs.existsSync(file) && Buffer.compare(fs.readFileSync(file), want) === 0, 'DEMOFIL.txt byte for byte');
    fs.rmSync(downloads, { recursive: true, force: true });
  },

  // A teacher's list through one link: imported and loaded; the next week's
  // list of the same name replaces it only when the pupil agrees.
  async teachersList({ browser, url, lists }) {
    let page = await started(browser, url + '?hent=veke12');
    await b.waitForText(page, 'Antall gloser:      3');
    const names = await page.evaluate(() => window.Module.FS.readdir('/zepo'));
    check(names.some((n) => /^veke12\.zps$/i.test(n)), 'the list is on the device: ' + names);
    lists['/lister/veke12.txt'] = 'hav\tsea\n';
    for (const [agree, count] of [[false, 3], [true, 1]]) {
      await page.close();
      page = await browser.newPage();
      let asked = '';
      page.on('dialog', (d) => { asked = d.message(); return agree ? d.accept() : d.dismiss(); });
      await page.goto(url + '?hent=veke12', { waitUntil: 'load' });
      await b.waitForText(page, 'Antall gloser:      ' + count);
      check(/finst alt/.test(asked), 'the pupil is asked before the list is replaced');
    }
  },

  // A second tab says where ZEPO is open and does not start on the lists.
  async twoTabs({ browser, url }) {
    await started(browser, url);
    const second = await browser.newPage();
    await second.goto(url, { waitUntil: 'load' });
    await second.waitForFunction(() => /alt ope i ei anna fane/.test(document.getElementById('state').textContent), { timeout: 10000 });
    check(!(await second.evaluate(() => !!window.Module)), 'the second tab does not start the program');
  },

  // The second visit without the network: the page and the lists are there.
  async offlineVisit({ browser, url, server }) {
    let page = await started(browser, url);
    await page.waitForFunction(() => navigator.serviceWorker.controller || navigator.serviceWorker.ready, { timeout: 10000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await registerPairs(page, kPairs);
    await saveAs(page, 'MINE', 'Gloser lagra til ZEPO fil: (MINE).');
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 10000 });
    await page.close();
    server.offline = true;
    try {
      page = await started(browser, url + '?list=MINE');
      await b.waitForText(page, 'Antall gloser:      2');
    } finally {
      server.offline = false;
    }
  },
};

(async () => {
  const lists = { '/lister/veke12.txt': 'sol\tsun\nmåne\tmoon\nstjerne\tstar\n' };
  const server = await b.serve(path.resolve(site), lists);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  let failed = 0;
  for (const [name, journey] of Object.entries(journeys)) {
    if (only.length && !only.includes(name)) continue;
    const profile = b.freshProfile();
    const browser = await b.launch(profile);
    const started = Date.now();
    try {
      await journey({ browser, url, server, lists });
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${name}: ${e.message}`);
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  server.close();
  process.exit(failed ? 1 : 0);
})();
