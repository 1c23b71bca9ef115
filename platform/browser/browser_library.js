// The page's side of the browser backend (browser_calls.h). The page object
// (Module.zepoPage, web/zepo_page.js) does the work; these only move bytes
// across and let the program sleep while the event loop runs.
mergeInto(LibraryManager.library, {
  zepo_write: function (bytes, length) {
    Module.zepoPage.write(HEAPU8.slice(bytes, bytes + length));
  },
  zepo_wait: function (ms, untilInput) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.zepoPage.wait(ms, untilInput !== 0, wakeUp);
    });
  },
  zepo_take_input: function (buffer, capacity) {
    var bytes = Module.zepoPage.takeInput(capacity);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
  },
  zepo_tone: function (hz, atMs) {
    Module.zepoPage.tone(hz, atMs);
  },
  zepo_program_ended: function (status) {
    Module.zepoPage.ended(status);
  },
  zepo_sync_files: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.zepoSyncFiles(function (kept) { wakeUp(kept ? 1 : 0); });
    });
  },
});
