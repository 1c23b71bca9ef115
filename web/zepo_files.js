// Lists in and out of the pupil's device: a text list through the same
// importer as `zepo --import` (run, as there, in a program of its own: a second
// instance of it on a copy of the word folder, so the running program's list
// in memory is untouched), a list from the page's own folder lister/
// (index.html?hent=NAME), the text of `zepo --export` and the two word files
// as downloads, and a text file the program wrote (F2) offered to take away.
'use strict';
window.zepoFiles = (function () {
  var kFolder = '/zepo';
  var kUploads = '/tmp/innlasting';
  var offered = {};  // text files offered, by name: their time when offered

  function module() { return window.Module; }

  // Calls into an instance of the program. Not through ccall, which takes a
  // call made while any instance's main loop sleeps for an asynchronous one.
  function callProgram(M, name, args) {
    var held = [];
    var values = args.map(function (a) {
      if (typeof a !== 'string') return a;
      var size = M.lengthBytesUTF8(a) + 1, at = M._malloc(size);
      M.stringToUTF8(a, at, size);
      held.push(at);
      return at;
    });
    try {
      return M.UTF8ToString(M['_' + name].apply(null, values));
    } finally {
      held.forEach(function (at) { M._free(at); });
    }
  }

  function say(text) {
    var box = document.getElementById('messages');
    box.textContent = text;
  }

  function listNames(M) {
    return (M || module()).FS.readdir(kFolder).filter(function (n) { return /\.zps$/i.test(n); })
      .map(function (n) { return n.slice(0, -4); }).sort();
  }

  // The second instance, for the importer and the export: its folder is
  // filled from the running program's before each use, and what it wrote
  // goes back there and on to IndexedDB.
  var fileProgram = null;
  function copyFolder(from, to, only) {
    from.FS.readdir(kFolder).forEach(function (n) {
      var path = kFolder + '/' + n;
      if (n === '.' || n === '..' || !from.FS.isFile(from.FS.stat(path).mode)) return;
      if (only && !only(n)) return;
      to.FS.writeFile(path, from.FS.readFile(path));
    });
  }
  function withFileProgram(work) {
    if (!fileProgram) fileProgram = window.createZepo({ noInitialRun: true, zepoPlainFolder: true });
    return fileProgram.then(function (F) {
      F.FS.readdir(kFolder).forEach(function (n) {
        if (n !== '.' && n !== '..') F.FS.unlink(kFolder + '/' + n);
      });
      copyFolder(module(), F);
      return work(F);
    });
  }

  // Runs the importer on bytes as a file of that name; asks before an
  // existing list is replaced. Resolves to the list's name, or null.
  function importBytes(fileName, bytes, name) {
    return withFileProgram(function (F) {
      try { F.FS.mkdir(kUploads); } catch (e) { /* already there */ }
      var path = kUploads + '/' + fileName.replace(/[\/\\]/g, '_');
      F.FS.writeFile(path, bytes);
      var run = function (force) {
        var answer = callProgram(F, 'zepo_import_list', [path, name || '', force ? 1 : 0]);
        // The pupil knows the file by its own name, not by the folder it passed through.
        return { written: answer.charAt(0) === '1', report: answer.slice(2).split(kUploads + '/').join('') };
      };
      var result = run(false);
      var existing = /([^\n]*)\.zps: finst frå før/i.exec(result.report);
      if (!result.written && existing) {
        if (window.confirm('Lista finst alt på denne maskina. Vil du byta ho ut med den nye?')) result = run(true);
        else result = { written: false, kept: existing[1], report: 'Lista ' + existing[1] + ' du hadde, er teken vare på.' };
      }
      try { F.FS.unlink(path); } catch (e) { /* gone */ }
      if (!result.written) {
        say(result.report);
        // The list kept is still the one to work on.
        return result.kept || null;
      }
      var M = module();
      var imported = newestListOf(F);
      var isList = function (n) { return n.slice(0, -4).toUpperCase() === imported.toUpperCase() && /\.zp[sd]$/i.test(n); };
      copyFolder(F, M, isList);
      return new Promise(function (resolve) { M.zepoSyncFiles(resolve); }).then(function (kept) {
        if (!kept) {
          // IndexedDB keeps the old list, and the folder is read back from it.
          say('Lista kunne ikkje lagrast i nettlesaren.');
          return null;
        }
        say('Lista ' + imported + ' er henta inn.' + (result.report ? '\n' + result.report : ''));
        refresh();
        return imported;
      });
    });
  }

  // The list the importer wrote last: the newest word file.
  function newestListOf(M) {
    var best = null, bestTime = -1;
    listNames(M).forEach(function (n) {
      var t = M.FS.stat(kFolder + '/' + n + '.ZPS').mtime.getTime();
      if (t >= bestTime) { best = n; bestTime = t; }
    });
    return best;
  }

  function download(name, bytes, type) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
  }

  function findFile(name) {
    var hit = module().FS.readdir(kFolder).filter(function (n) { return n.toUpperCase() === name.toUpperCase(); });
    return hit.length ? kFolder + '/' + hit[0] : null;
  }

  function downloadText(name) {
    return withFileProgram(function (F) {
      var answer = callProgram(F, 'zepo_export_list', [name]);
      if (answer.charAt(0) !== '1') return say(answer.slice(1));
      download(name + '.txt', answer.slice(1), 'text/plain;charset=utf-8');
    });
  }

  function downloadWordFiles(name) {
    ['.ZPS', '.ZPD'].forEach(function (ext) {
      var path = findFile(name + ext);
      if (path) download(path.slice(kFolder.length + 1), module().FS.readFile(path));
    });
  }

  // After each kept save: text files new or changed since are offered.
  function offerTextFiles() {
    var M = module(), box = document.getElementById('offers');
    M.FS.readdir(kFolder).filter(function (n) { return /\.txt$/i.test(n); }).forEach(function (n) {
      var t = M.FS.stat(kFolder + '/' + n).mtime.getTime();
      if (offered[n] === t) return;
      var first = !(n in offered);
      offered[n] = t;
      if (first && !window.zepoFiles.started) return;
      var link = document.createElement('a');
      link.href = '#';
      link.textContent = 'Last ned ' + n;
      link.addEventListener('click', function (e) {
        e.preventDefault();
        download(n, M.FS.readFile(kFolder + '/' + n), 'text/plain');
      });
      box.prepend(link);
    });
  }

  function refresh() {
    var select = document.getElementById('download-list');
    var keep = select.value;
    select.textContent = '';
    var names = listNames();
    names.forEach(function (n) {
      var o = document.createElement('option');
      o.value = o.textContent = n;
      select.appendChild(o);
    });
    if (names.length === 0) {
      var none = document.createElement('option');
      none.value = '';
      none.textContent = 'ingen lister enno';
      none.disabled = true;
      select.appendChild(none);
    }
    if (keep) select.value = keep;
  }

  // index.html?hent=NAME: lister/NAME.txt from this page's own folder only.
  function fetchTeachersList(name) {
    if (!/^[A-Za-z0-9_\-]{1,40}$/.test(name)) {
      say('«' + name + '» er ikkje eit namn på ei liste.');
      return Promise.resolve(null);
    }
    var url = new URL('lister/' + name + '.txt', location.href);
    if (url.origin !== location.origin) return Promise.resolve(null);
    return fetch(url.href, { credentials: 'same-origin', cache: 'no-cache' }).then(function (r) {
      if (!r.ok) throw new Error(r.status);
      return r.arrayBuffer();
    }).then(function (buffer) {
      return importBytes(name + '.txt', new Uint8Array(buffer));
    }, function () {
      say('Fann ikkje lista ' + name + ' hjå læraren (lister/' + name + '.txt).');
      return null;
    });
  }

  function attach() {
    document.getElementById('import-file').addEventListener('change', function (e) {
      var file = e.target.files[0];
      if (!file) return;
      file.arrayBuffer().then(function (buffer) {
        return importBytes(file.name, new Uint8Array(buffer));
      }).then(function () { e.target.value = ''; });
    });
    document.getElementById('download-text').addEventListener('click', function () {
      var name = document.getElementById('download-list').value;
      if (name) downloadText(name);
    });
    document.getElementById('download-files').addEventListener('click', function () {
      var name = document.getElementById('download-list').value;
      if (name) downloadWordFiles(name);
    });
    refresh();
    offerTextFiles();
  }

  return {
    attach: attach, refresh: refresh, offerTextFiles: offerTextFiles, fetchTeachersList: fetchTeachersList,
    say: say, started: false,
  };
})();
