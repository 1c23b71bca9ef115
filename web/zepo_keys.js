// Keys: what xterm.js gets goes to the program as the terminal bytes it
// sends; keys the browser would take for itself are kept from it while the
// page has focus, and the row of buttons under the screen sends the keys a
// browser never gives up.
'use strict';
window.zepoKeys = (function () {
  // The sequences of xterm (and xterm.js) for the keys of the row.
  var kRow = [
    ['Esc', '\x1b'], ['F1', '\x1bOP'], ['F2', '\x1bOQ'], ['F3', '\x1bOR'], ['F4', '\x1bOS'],
    ['F5', '\x1b[15~'], ['F6', '\x1b[17~'], ['F7', '\x1b[18~'], ['F8', '\x1b[19~'],
    ['F9', '\x1b[20~'], ['F10', '\x1b[21~'],
  ];
  // Ctrl with these letters opens, closes or finds something in most browsers.
  var kCtrlLetters = 'wnqtrfplsdgho';

  function browserTakes(e) {
    if (/^F([1-9]|1[0-2])$/.test(e.key)) return true;
    if (e.ctrlKey && !e.altKey && kCtrlLetters.indexOf(e.key.toLowerCase()) >= 0) return true;
    if (e.key === 'Tab' || e.key === 'Backspace') return true;
    return false;
  }

  function attach(term, send, onKey) {
    term.attachCustomKeyEventHandler(function (e) {
      if (e.type === 'keydown') onKey();
      if (browserTakes(e)) e.preventDefault();
      return true;
    });
    var row = document.getElementById('fkeys');
    kRow.forEach(function (k) {
      var b = document.createElement('button');
      b.type = 'button';
      b.textContent = k[0];
      b.addEventListener('mousedown', function (e) { e.preventDefault(); });
      b.addEventListener('click', function () {
        onKey();
        send(k[1]);
        term.focus();
      });
      row.appendChild(b);
    });
  }

  return { attach: attach, row: kRow };
})();
