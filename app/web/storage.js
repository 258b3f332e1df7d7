// Where the page keeps the player's progress (a --pre-js after page.js): the data folder /data, read
// from IndexedDB before the game starts and copied back after each save. Browsers fail this in ways a
// page must live with: no IndexedDB at all (some private windows and embedded views), a full quota or a
// transaction that aborts at commit (where Emscripten's IDBFS never calls back). The game then starts and
// plays on a folder in memory, the console says once that progress is not being kept (and, while it
// cannot be, a small note on screen says so once), failed copies are tried again later, and the copy
// goes on once there is room again. After the first level completed in a visit the page asks the browser
// to keep its storage (navigator.storage.persist), so that a phone short of space does not clear it.
'use strict';

var numrollStorage = {
  // 'indexeddb' while progress can be kept there; 'memory' when this visit cannot keep it at all.
  kind: 'indexeddb',
  failing: false, // the last copy failed; a retry is due
  retry: null,
  retryDelay: 0,
  noteShown: false,
  persistAsked: false,
};

// A copy that has not finished after this long has failed (the transaction never reported back).
var kNumrollCopyTimeoutMs = 15000;
// Failed copies are tried again after 2 s, then after twice as long each time, up to a minute.
var kNumrollFirstRetryMs = 2000;
var kNumrollLastRetryMs = 60000;

// Whether the browser offers IndexedDB; some throw on the mere look.
function numrollHasIndexedDB() {
  try {
    return typeof indexedDB !== 'undefined' && indexedDB !== null;
  } catch (e) {
    return false;
  }
}

// Says that progress is not being kept: once in the console for each spell of failure, and once a visit
// in a small note on screen.
function numrollProgressNotKept(reason) {
  if (!numrollStorage.failing)
    console.error('numroll: progress is not being kept (' + reason + '); the game goes on' +
                  (numrollStorage.kind === 'memory' ? '' : ' and tries again'));
  numrollStorage.failing = true;
  numrollShowStorageNote();
}

function numrollShowStorageNote() {
  if (numrollStorage.noteShown || !document.body) return;
  numrollStorage.noteShown = true;
  const note = document.createElement('div');
  note.id = 'storage-note';
  note.setAttribute('role', 'status');
  note.textContent = 'Progress is not being saved on this device';
  note.style.cssText =
      'position:fixed;left:50%;bottom:calc(12px + env(safe-area-inset-bottom, 0px));transform:translateX(-50%);' +
      'padding:6px 12px;border-radius:12px;background:#000000b0;color:#fff;font:500 13px/1.3 system-ui,sans-serif;' +
      'pointer-events:none;transition:opacity 0.6s;white-space:nowrap;z-index:2';
  document.body.appendChild(note);
  setTimeout(() => { note.style.opacity = '0'; }, 8000);
  setTimeout(() => note.remove(), 9000);
}

// Mounts /data: kept in IndexedDB where there is one, else in memory for this visit only. The game
// waits for the stored copy to be read.
function numrollMountData() {
  FS.mkdir('/data');
  if (!numrollHasIndexedDB()) {
    numrollStorage.kind = 'memory';
    numrollProgressNotKept('this browser offers the page no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('numroll-data');
  FS.syncfs(true, (error) => {
    // Never copied back over what could not be read: the player's stored progress stays as it was.
    if (error) {
      numrollStorage.kind = 'memory';
      numrollProgressNotKept('the stored progress cannot be read from IndexedDB: ' + error);
    }
    removeRunDependency('numroll-data');
  });
}

// Copies the data folder to IndexedDB the way IDBFS keeps it (a record per path with its time stamp,
// mode and contents; the database and store IDBFS opens), in one transaction, so the stored copy is the
// old or the new one whole. `done(error)` is called once: null when the transaction committed, else why
// it failed, aborted (a full quota shows only at commit) or did not finish in time.
function numrollCopyToIndexedDB(done) {
  let finished = false;
  const timer = setTimeout(() => finish('IndexedDB did not finish the copy'), kNumrollCopyTimeoutMs);
  function finish(error) {
    if (finished) return;
    finished = true;
    clearTimeout(timer);
    // A connection that failed once is opened afresh for the next copy.
    if (error && IDBFS.dbs['/data']) {
      try {
        IDBFS.dbs['/data'].close();
      } catch (e) {}
      delete IDBFS.dbs['/data'];
    }
    done(error);
  }
  const mount = FS.lookupPath('/data').node.mount;
  IDBFS.getLocalSet(mount, (error, local) => {
    if (error) return finish(String(error));
    IDBFS.getDB('/data', (error, db) => {
      if (error || !db) return finish('IndexedDB cannot be opened' + (error ? ': ' + error : ''));
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return finish(String(e));
      }
      transaction.oncomplete = () => finish(null);
      transaction.onabort = () => finish(String(transaction.error || 'the copy was aborted'));
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      const stored = {};
      const cursor = store.index('timestamp').openKeyCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (at) {
          stored[at.primaryKey] = at.key.getTime();
          return at.continue();
        }
        try {
          for (const path of Object.keys(local.entries).sort()) {
            if (stored[path] === local.entries[path].timestamp.getTime()) continue;
            IDBFS.loadLocalEntry(path, (error, entry) => {
              if (error) throw error;
              store.put(entry, path);
            });
          }
          for (const path of Object.keys(stored).sort().reverse())
            if (!(path in local.entries)) store.delete(path);
        } catch (e) {
          transaction.abort();
        }
      };
    });
  });
}

// One copy at a time; a request during a copy, or while a failed one waits for its retry, is served by
// the next copy. `settled()` runs after each copy.
function numrollCopyData(settled) {
  if (numrollStorage.kind !== 'indexeddb') return settled();
  numrollCopyToIndexedDB((error) => {
    if (error) {
      numrollProgressNotKept(error);
      numrollStorage.retryDelay = Math.min(kNumrollLastRetryMs, numrollStorage.retryDelay * 2 || kNumrollFirstRetryMs);
      numrollStorage.retry = setTimeout(() => {
        numrollStorage.retry = null;
        numrollSyncData();
      }, numrollStorage.retryDelay);
    } else if (numrollStorage.failing) {
      console.log('numroll: progress is being kept again');
      numrollStorage.failing = false;
      numrollStorage.retryDelay = 0;
    }
    settled();
  });
}

// Asks the browser, once a visit, to keep the page's storage when the phone runs short of space; after
// the first completed level, when there is progress worth keeping.
function numrollAskToPersist() {
  if (numrollStorage.persistAsked || numrollStorage.kind !== 'indexeddb') return;
  if (!Module['_numroll_level_completed'] || !Module['_numroll_level_completed']()) return;
  numrollStorage.persistAsked = true;
  if (!navigator.storage || !navigator.storage.persist) return;
  navigator.storage.persisted()
      .then((kept) => kept || navigator.storage.persist())
      .then((kept) => { if (!kept) console.warn('numroll: the browser may clear the stored progress when space runs short'); })
      .catch((e) => console.warn('numroll: cannot ask to keep the stored progress: ' + e));
}
