// The game's stored keys in the browser's IndexedDB. The record store works on files in /data, as
// on a desktop; this layer lies beneath its file operations: a file closed after writing is put
// into IndexedDB whole, a rename moves the record in one transaction (so a key holds its old
// value or its new one, never a part), a removal deletes it. At start every record is laid back
// into /data before the game runs. Storage the browser refuses (private mode, full quota) is
// reported to the page, and the game plays on with what it holds in memory.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var DIR = '/data';
  var DB = 'otipele', STORE = 'files';
  var db = null, restoring = true;  // laying the records back writes nothing back
  var state = Module.otipeleStorage = { pending: 0, written: 0, problem: '' };

  function refuse(why) {
    if (state.problem) return;
    state.problem = String(why || 'storage refused');
    if (Module.otipeleStorageRefused) Module.otipeleStorageRefused(state.problem);
  }
  function inside(path) { return path && path.indexOf(DIR + '/') === 0; }
  // One transaction per change: every put and delete of it lands together or not at all.
  function commit(puts, deletes) {
    if (!db || restoring) return;
    var tx;
    try { tx = db.transaction(STORE, 'readwrite'); } catch (e) { refuse(e); return; }
    var files = tx.objectStore(STORE);
    puts.forEach(function (p) { files.put(p[1], p[0]); });
    deletes.forEach(function (d) { files.delete(d); });
    state.pending++;
    tx.oncomplete = function () { state.pending--; state.written++; };
    tx.onerror = tx.onabort = function () { state.pending--; refuse(tx.error || 'write refused'); };
  }
  function bytesOf(path) {
    try { return FS.isFile(FS.stat(path).mode) ? FS.readFile(path) : null; } catch (e) { return null; }
  }

  var close = FS.close, rename = FS.rename, unlink = FS.unlink;
  FS.close = function (stream) {
    var path = stream.path, wrote = (stream.flags & 3) !== 0;
    var r = close.apply(this, arguments);
    if (wrote && inside(path)) { var b = bytesOf(path); if (b) commit([[path, b]], []); }
    return r;
  };
  FS.rename = function (from, to) {
    var r = rename.apply(this, arguments);
    if (inside(to)) {
      var b = bytesOf(to);
      if (b) commit([[to, b]], inside(from) ? [from] : []);
    }
    return r;
  };
  FS.unlink = function (path) {
    var r = unlink.apply(this, arguments);
    if (inside(path)) commit([], [path]);
    return r;
  };

  FS.mkdirTree(DIR, 448);  // 0700: the store refuses a folder others may write
  addRunDependency('otipele-storage');
  var done = function () { restoring = false; removeRunDependency('otipele-storage'); };
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  var open;
  try { open = indexedDB.open(DB, 1); } catch (e) { refuse(e); done(); return; }
  open.onupgradeneeded = function () { open.result.createObjectStore(STORE); };
  open.onerror = open.onblocked = function () { refuse(open.error || 'storage refused'); done(); };
  open.onsuccess = function () {
    db = open.result;
    var all = db.transaction(STORE, 'readonly').objectStore(STORE).openCursor();
    all.onsuccess = function () {
      var c = all.result;
      if (!c) { done(); return; }
      var path = String(c.key);
      if (inside(path)) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')), 448);
        FS.writeFile(path, new Uint8Array(c.value), { canOwn: false });
      }
      c.continue();
    };
    all.onerror = function () { refuse(all.error); done(); };
  };
});
