// Runs inside the program's module before it starts: the word folder is an
// IndexedDB folder, read in before main runs. An instance the page runs
// only for the importer and the export gets a plain folder, filled by the
// page: a call into it must not wait, and with IndexedDB behind the folder
// each fsync would.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/zepo');
  if (Module.zepoPlainFolder) return;
  FS.mount(IDBFS, {}, '/zepo');
  addRunDependency('zepo-word-folder');
  zepoSyncfs(true, function (error) {
    if (error && Module.zepoPage) Module.zepoPage.notice('Kan ikkje lesa glosefilene i nettlesaren.');
    removeRunDependency('zepo-word-folder');
  });
});

// Emscripten makes every fsync a write of the whole folder to IndexedDB, and
// the program waits on it: a save would write it several times, a load once
// for its tidy-up. The folder goes to IndexedDB where a commit ends instead
// (Host::KeepFiles), in one transaction, which is what an fsync before a
// rename is for on a disk.
var zepoWholeSync = false;
function zepoSyncfs(populate, done) {
  zepoWholeSync = true;
  try {
    FS.syncfs(populate, done);
  } finally {
    zepoWholeSync = false;
  }
}
Module.preRun.unshift(function () {
  var syncfs = IDBFS.syncfs;
  IDBFS.syncfs = function (mount, populate, callback) {
    if (!zepoWholeSync) return callback(null);
    return syncfs.apply(this, arguments);
  };
});

// Writes the word folder to IndexedDB. A failed write leaves IndexedDB as it
// was (one transaction), and the folder is read back from it, so a save that
// could not be kept leaves the old list whole in both.
Module.zepoSyncFiles = function (done) {
  zepoSyncfs(false, function (error) {
    if (error) {
      zepoSyncfs(true, function () { done(false); });
      return;
    }
    if (Module.zepoPage) Module.zepoPage.filesKept();
    done(true);
  });
};

// IndexedDB's side of a sync as one transaction that is aborted at the first
// failure: Emscripten's own lets the other files of a save go in when one
// fails, which would leave a new pair file beside an old header.
Module.preRun.unshift(function () {
  IDBFS.reconcile = function (src, dst, callback) {
    var create = Object.keys(src.entries).filter(function (key) {
      var a = src.entries[key], b = dst.entries[key];
      return !b || a.timestamp.getTime() !== b.timestamp.getTime();
    });
    var remove = Object.keys(dst.entries).filter(function (key) { return !src.entries[key]; });
    if (create.length === 0 && remove.length === 0) return callback(null);
    var db = src.type === 'remote' ? src.db : dst.db;
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var failure = null;
    var finished = false;
    function finish(error) {
      if (finished) return;
      finished = true;
      callback(error);
    }
    function done(error) {
      if (!error || failure) return;
      failure = error;
      try { transaction.abort(); } catch (e) { finish(failure); }
    }
    transaction.onerror = function (e) { done(transaction.error || new Error('IndexedDB')); e.preventDefault(); };
    transaction.onabort = function () { finish(failure || transaction.error || new Error('IndexedDB')); };
    transaction.oncomplete = function () { finish(failure); };
    create.sort().forEach(function (path) {
      if (dst.type === 'local') {
        IDBFS.loadRemoteEntry(store, path, function (error, entry) {
          if (error) return done(error);
          IDBFS.storeLocalEntry(path, entry, done);
        });
      } else {
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (error) return done(error);
          IDBFS.storeRemoteEntry(store, path, entry, done);
        });
      }
    });
    remove.sort().reverse().forEach(function (path) {
      if (dst.type === 'local') IDBFS.removeLocalEntry(path, done);
      else IDBFS.removeRemoteEntry(store, path, done);
    });
  };
});
