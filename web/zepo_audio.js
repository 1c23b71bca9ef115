// The speaker: one square wave whose frequency and gain are set at the
// program's own moments, placed on the audio clock, so a tone keeps its
// length however late the event loop runs. Browsers let sound start only
// after a key or a click: before that, tones are dropped.
'use strict';
window.zepoAudio = (function () {
  var context = null, oscillator = null, gain = null;
  var offset = null;           // audio seconds minus program seconds
  var silentSince = -Infinity; // program ms the speaker went silent (Infinity: sounding)
  var enabled = true;
  // Tones are placed this far ahead of what plays, so a late event loop
  // does not shorten or shift them.
  var kLevel = 0.08, kAhead = 0.12, kIdleMs = 1000;
  // Every change as placed on the audio clock, for anyone who checks.
  var log = [];

  function unlock() {
    if (context) {
      if (context.state === 'suspended') context.resume();
      return;
    }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    context = new Context();
    oscillator = context.createOscillator();
    oscillator.type = 'square';
    gain = context.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(context.destination);
    oscillator.start();
  }

  // hz 0: silence. atMs: the program's steady clock (performance.now()).
  function tone(hz, atMs) {
    if (!context || !enabled) return;
    var now = context.currentTime;
    // After a silence, or should the program's moments fall behind the
    // audio clock, the two are tied again a little ahead of what is playing;
    // within a tune they stay tied, so every length is the program's.
    if (offset === null || (hz > 0 && atMs - silentSince > kIdleMs) || atMs / 1000 + offset < now) {
      offset = now + kAhead - atMs / 1000;
    }
    silentSince = hz > 0 ? Infinity : Math.min(silentSince, atMs);
    var t = atMs / 1000 + offset;
    if (hz > 0) oscillator.frequency.setValueAtTime(hz, t);
    gain.gain.setValueAtTime(hz > 0 ? kLevel : 0, t);
    log.push({ hz: hz, at: t, wall: performance.now() });
  }

  function setEnabled(on) {
    enabled = on;
    if (!on && context) {
      gain.gain.cancelScheduledValues(0);
      gain.gain.setValueAtTime(0, context.currentTime);
    }
  }

  return {
    unlock: unlock, tone: tone, setEnabled: setEnabled, log: log,
    running: function () { return !!context && context.state === 'running'; },
  };
})();
