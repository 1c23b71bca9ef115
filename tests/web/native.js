// The terminal program beside the page: its first screen read from tmux at
// 80 x 25 (text and colours), and its --import and --export for the bytes the
// page must match.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function tmux(socket, ...args) { return execFileSync('tmux', ['-L', socket, ...args], { encoding: 'utf8' }); }

// SGR state from tmux's capture with escapes, as palette indexes (-1: default).
function applySgr(pen, params) {
  const p = params.length ? params.split(';').map((n) => (n === '' ? 0 : Number(n))) : [0];
  for (let i = 0; i < p.length; ++i) {
    const n = p[i];
    if (n === 0) Object.assign(pen, { fg: -1, bg: -1, bold: false, blink: false, inverse: false });
    else if (n === 1) pen.bold = true;
    else if (n === 5) pen.blink = true;
    else if (n === 7) pen.inverse = true;
    else if (n === 22) pen.bold = false;
    else if (n === 25) pen.blink = false;
    else if (n === 27) pen.inverse = false;
    else if (n >= 30 && n <= 37) pen.fg = n - 30;
    else if (n >= 90 && n <= 97) pen.fg = n - 90 + 8;
    else if (n >= 40 && n <= 47) pen.bg = n - 40;
    else if (n >= 100 && n <= 107) pen.bg = n - 100 + 8;
    else if (n === 39) pen.fg = -1;
    else if (n === 49) pen.bg = -1;
    else if ((n === 38 || n === 48) && p[i + 1] === 5) {
      pen[n === 38 ? 'fg' : 'bg'] = p[i + 2];
      i += 2;
    }
  }
}

function parseCapture(text) {
  const rows = [];
  // tmux writes a change of rendition only where it changes, across lines too.
  const pen = { fg: -1, bg: -1, bold: false, blink: false, inverse: false };
  for (const line of text.split('\n').slice(0, 25)) {
    const cells = [];
    const chars = Array.from(line);
    for (let i = 0; i < chars.length; ++i) {
      if (chars[i] === '\x1b' && chars[i + 1] === '[') {
        let j = i + 2, params = '';
        while (j < chars.length && /[0-9;]/.test(chars[j])) params += chars[j++];
        if (chars[j] === 'm') applySgr(pen, params);
        i = j;
        continue;
      }
      cells.push({ ch: chars[i], ...pen });
    }
    while (cells.length < 80) cells.push({ ch: ' ', ...pen, fg: -1, bg: -1 });
    rows.push({ text: cells.map((c) => c.ch).join(''), cells });
  }
  return rows;
}

// The first screen of the terminal program, started in an empty folder.
function firstScreen(zepo, data) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-native-'));
  const socket = 'zepo-web-' + process.pid;
  try {
    // The page sets the sixteen VGA colours as the widget's own, so the
    // terminal program is asked for its terminal's own sixteen too.
    tmux(socket, '-f', '/dev/null', 'new-session', '-d', '-x', '80', '-y', '25', '-c', work,
      'env', 'TERM=xterm-256color', 'ZEPO_DATA=' + data, 'ZEPO_SOUND=off', 'ZEPO_COLOURS=terminal', zepo);
    const end = Date.now() + 10000;
    let text = '';
    while (Date.now() < end) {
      text = tmux(socket, 'capture-pane', '-p', '-e', '-N');
      if (text.includes('Laga av ZEPO-gjengen')) break;
      execFileSync('sleep', ['0.1']);
    }
    execFileSync('sleep', ['0.3']);
    return parseCapture(tmux(socket, 'capture-pane', '-p', '-e', '-N'));
  } finally {
    try { tmux(socket, 'kill-server'); } catch (e) { /* gone */ }
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// What the terminal program makes of a text list: the word files and the export.
function importAndExport(zepo, listPath, name) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zepo-native-'));
  try {
    execFileSync(zepo, ['--import', listPath, name], { cwd: work });
    const out = { text: execFileSync(zepo, ['--export', name], { cwd: work }) };
    for (const f of fs.readdirSync(work)) out[path.extname(f).toUpperCase()] = fs.readFileSync(path.join(work, f));
    return out;
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

module.exports = { firstScreen, importAndExport };
