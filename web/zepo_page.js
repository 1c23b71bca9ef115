// The page: xterm.js at 80 x 25 scaled to the window, the waits and the key
// bytes of the browser backend, one tab at a time on the word folder, and
// the start of the program (index.html?list=NAME, index.html?hent=NAME).
'use strict';
(function () {
  var kColumns = 80, kRows = 25;
  var params = new URLSearchParams(location.search);
  var state = document.getElementById('state');

  // The colours of the text screen, in the terminal's ANSI order.
  var theme = {
    background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500', blue: '#0000aa',
    magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa', brightBlack: '#555555',
    brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55', brightBlue: '#5555ff',
    brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };
  var term = new Terminal({
    cols: kColumns, rows: kRows, fontFamily: '"ZEPO Mono", monospace', fontSize: 20, lineHeight: 1,
    scrollback: 0, cursorStyle: 'underline', cursorBlink: true, customGlyphs: true, theme: theme,
    drawBoldTextInBrightColors: false, minimumContrastRatio: 1, disableStdin: false,
  });
  window.zepoTerminal = term;

  // The program's side (browser_library.js calls these).
  var input = [];
  var waiter = null;
  var encoder = new TextEncoder();
  var channel = new MessageChannel();
  var posted = [];
  channel.port1.onmessage = function () { var f = posted.shift(); if (f) f(); };
  // Round the event loop without the 4 ms that browsers hold timers to.
  function post(f) { posted.push(f); channel.port2.postMessage(0); }

  var page = {
    // For the figures: when the main screen first stood in the terminal, and
    // when the last input came and the last frame was taken in.
    firstScreenAt: 0, lastInputAt: 0, lastFrameAt: 0, firstFrameAfterInput: 0,
    write: function (bytes) {
      term.write(bytes, function () {
        page.lastFrameAt = performance.now();
        if (!page.firstFrameAfterInput) page.firstFrameAfterInput = page.lastFrameAt;
        if (!page.firstScreenAt && /Hovedmeny/.test(term.buffer.active.getLine(2).translateToString())) {
          page.firstScreenAt = page.lastFrameAt;
        }
      });
    },
    wait: function (ms, untilInput, wake) {
      var deadline = ms < 0 ? Infinity : performance.now() + ms;
      var done = false, timer = 0;
      function finish() {
        if (done) return;
        done = true;
        if (waiter === check) waiter = null;
        clearTimeout(timer);
        wake();
      }
      function check() {
        if (done) return;
        if (untilInput && input.length > 0) return finish();
        var left = deadline - performance.now();
        if (left <= 0) return finish();
        if (left === Infinity) return;
        clearTimeout(timer);
        if (left > 8) timer = setTimeout(check, left - 4);
        else post(check);
      }
      if (untilInput) waiter = check;
      post(check);
    },
    takeInput: function (capacity) {
      return Uint8Array.from(input.splice(0, capacity));
    },
    tone: function (hz, atMs) { window.zepoAudio.tone(hz, atMs); },
    notice: function (text) { state.textContent = text; },
    // The pupil left ZEPO: the last screen stays, and a new start is offered.
    ended: function () {
      state.textContent = 'ZEPO er avslutta. ';
      var again = document.createElement('button');
      again.type = 'button';
      again.id = 'again';
      again.textContent = 'Start ZEPO igjen';
      again.addEventListener('click', function () { location.reload(); });
      state.appendChild(again);
    },
    filesKept: function () {
      window.zepoFiles.refresh();
      window.zepoFiles.offerTextFiles();
    },
  };
  window.zepoPage = page;

  function send(text) {
    page.lastInputAt = performance.now();
    page.firstFrameAfterInput = 0;
    var bytes = encoder.encode(text);
    for (var i = 0; i < bytes.length; ++i) input.push(bytes[i]);
    if (waiter) waiter();
  }

  // The 80 x 25 picture as large as the window lets it be, in proportion.
  function fit() {
    var frame = document.getElementById('frame');
    var screen = document.getElementById('screen');
    var inner = screen.querySelector('.xterm-screen') || screen;
    var w = inner.offsetWidth, h = inner.offsetHeight;
    if (!w || !h) return;
    var machine = document.getElementById('machine');
    var keysHeight = document.getElementById('fkeys').offsetHeight;
    var scale = Math.min(machine.clientWidth / w, (machine.clientHeight - keysHeight - 6) / h);
    frame.style.height = Math.floor(h * scale) + 'px';
    screen.style.width = w + 'px';
    screen.style.transform = 'translate(' + Math.max(0, (machine.clientWidth - w * scale) / 2) + 'px,0) scale(' + scale + ')';
  }

  function soundSetting() {
    var box = document.getElementById('sound');
    box.checked = localStorage.getItem('zepo-lyd') !== 'av';
    window.zepoAudio.setEnabled(box.checked);
    box.addEventListener('change', function () {
      localStorage.setItem('zepo-lyd', box.checked ? 'på' : 'av');
      window.zepoAudio.setEnabled(box.checked);
    });
  }

  function startProgram() {
    var list = params.get('list') || '';
    var teachers = params.get('hent') || '';
    state.textContent = 'Hentar ZEPO …';
    var config = {
      zepoPage: page,
      noInitialRun: true,
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      onRuntimeInitialized: function () {
        window.zepoFiles.attach();
        var before = teachers ? window.zepoFiles.fetchTeachersList(teachers) : Promise.resolve(null);
        before.then(function (imported) {
          window.zepoFiles.started = true;
          state.textContent = 'Listene ligg i denne nettlesaren.';
          term.focus();
          config.callMain(imported ? [imported] : list ? [list] : []);
        });
      },
    };
    // The object passed in becomes the program's module.
    window.Module = config;
    var script = document.createElement('script');
    script.src = 'zepo.js';
    script.onload = function () { window.createZepo(config); };
    document.body.appendChild(script);
  }

  // A second tab on the same lists would overwrite the first one's unseen.
  function oneTabOnly(run) {
    if (!navigator.locks) return run();
    navigator.locks.request('zepo-glosefiler', { ifAvailable: true }, function (lock) {
      if (!lock) {
        state.textContent = 'ZEPO er alt ope i ei anna fane eller eit anna vindauge. ' +
          'Bruk det, eller lukk det og last inn denne sida på nytt.';
        document.body.classList.add('elsewhere');
        return null;
      }
      run();
      return new Promise(function () { /* held while the page lives */ });
    });
  }

  function begin() {
    // The program is fetched and compiled while the terminal is set up; what
    // it writes before the terminal is open waits in xterm.js.
    oneTabOnly(startProgram);
    var screen = document.getElementById('screen');
    term.open(screen);
    try {
      var webgl = new WebglAddon.WebglAddon();
      webgl.onContextLoss(function () { webgl.dispose(); });
      term.loadAddon(webgl);
    } catch (e) {
      console.warn('WebGL renderer unavailable: ' + e);
    }
    term.onData(send);
    window.zepoKeys.attach(term, send, window.zepoAudio.unlock);
    document.addEventListener('pointerdown', window.zepoAudio.unlock);
    soundSetting();
    fit();
    window.addEventListener('resize', fit);
    new ResizeObserver(fit).observe(document.getElementById('machine'));
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(function () {});
  }

  document.fonts.load('20px "ZEPO Mono"').then(begin, begin);
})();
