// The page's side of the game, run before Emscripten's start-up code (a --pre-js, so it sees FS, IDBFS
// and ENV): the data folder kept in IndexedDB, the loading state, and `window.numroll`, what the page
// tells its tests (the first frame's time, the run's report).
'use strict';

var numrollPage = {
  loading: document.getElementById('loading'),
  syncing: false,
  syncAgain: false,
  lastStamp: 0,
};

window.numroll = {
  // performance.now() when the first frame that takes a tap was on screen; null before.
  firstFrameAt: null,
  // What the running scene reports, as the `report` of `numroll sim`'s summary.
  report: () => JSON.parse(UTF8ToString(Module['_numroll_report']())),
  // The game screen: its size and safe insets in game pixels, its viewport in CSS pixels, the world's
  // render scale.
  screen: () => JSON.parse(UTF8ToString(Module['_numroll_screen']())),
  // Where a tap clicks the active button of that name ({x, y} and its edges in CSS pixels), or null.
  buttonCentre: (name) => {
    const text = allocateUTF8(name);
    try {
      return JSON.parse(UTF8ToString(Module['_numroll_button_centre'](text)));
    } finally {
      _free(text);
    }
  },
};

Module['canvas'] = document.getElementById('screen');
Module['print'] = (text) => console.log(text);
Module['printErr'] = (text) => console.warn(text);

Module['monitorRunDependencies'] = (left) => {
  numrollPage.total = Math.max(numrollPage.total || 0, left);
  const done = numrollPage.total ? 1 - left / numrollPage.total : 1;
  numrollPage.loading.querySelector('.fill').style.width = Math.round(100 * done) + '%';
};

Module['onAbort'] = (what) => {
  numrollPage.loading.classList.remove('done');
  numrollPage.loading.classList.add('failed');
  numrollPage.loading.querySelector('.text').textContent = 'The game stopped: ' + what;
};

// Called by the game when its first frame is on screen.
Module['numrollFirstFrame'] = () => {
  window.numroll.firstFrameAt = performance.now();
  numrollPage.loading.classList.add('done');
};

// The store and telemetry live in /data, a copy in memory of IndexedDB read before the game starts
// (app/web/storage.js: what is done where IndexedDB is missing or fails).
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  numrollMountData();
  ENV['NUMROLL_DATA_DIR'] = '/data';
  ENV['NUMROLL_CONTENT_DIR'] = '/content';
});

// Copies the data folder back to IndexedDB, one copy at a time; a request during a copy, or while a
// failed copy waits to be tried again, runs with the next one.
function numrollSyncData() {
  if (numrollPage.syncing || numrollStorage.retry) {
    numrollPage.syncAgain = true;
    return;
  }
  numrollPage.syncing = true;
  numrollPage.syncAgain = false;
  numrollCopyData(() => {
    numrollPage.syncing = false;
    if (numrollPage.syncAgain) numrollSyncData();
  });
}

// IDBFS copies a file whose time stamp differs from the stored copy's, and stamps are milliseconds: a
// second save within one would be skipped, so each written file gets a stamp later than any before.
Module['syncWrittenFile'] = (path) => {
  const stamp = Math.max(Date.now(), numrollPage.lastStamp + 1);
  numrollPage.lastStamp = stamp;
  try {
    FS.utime(path, stamp, stamp);
  } catch (e) {
    console.warn('numroll: cannot stamp ' + path + ': ' + e);
  }
  numrollSyncData();
  numrollAskToPersist();
};

// Before the page goes away or out of sight (a phone may close it then), unsaved writes are saved.
function numrollSaveNow() {
  if (Module['_numroll_save']) Module['_numroll_save']();
  // The page may not live to see a retry: this is the last chance.
  if (numrollStorage.retry) {
    clearTimeout(numrollStorage.retry);
    numrollStorage.retry = null;
  }
  numrollSyncData();
}
addEventListener('pagehide', numrollSaveNow);
// A tab frozen in the background may be discarded without another word.
document.addEventListener('freeze', numrollSaveNow);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') numrollSaveNow();
});

// Sound: a browser keeps a page's audio suspended until the player touches the page. The first tap (the
// consent button or tap to play) resumes OpenAL's Web Audio contexts; they are suspended while the page
// is hidden and resumed when it shows again. Whether anything is heard is still the settings' switch.
function numrollAudioContexts() {
  return typeof AL === 'undefined' ? [] : Object.values(AL.contexts).map((context) => context.audioCtx);
}
function numrollResumeSound() {
  if (document.visibilityState !== 'visible') return;
  for (const context of numrollAudioContexts()) {
    numrollWatchSoundInterruptions(context);
    if (context.state !== 'running' && context.state !== 'closed')
      context.resume().catch((e) => console.warn('numroll: no sound yet: ' + e));
  }
}
// A call or another app takes the sound: the system suspends the context (Safari's says "interrupted").
// Once sound has played, it is resumed as soon as the page is in sight again, and by the next touch where
// the browser refuses that.
function numrollWatchSoundInterruptions(context) {
  if (context.numrollWatched) return;
  context.numrollWatched = true;
  context.addEventListener('statechange', () => {
    if (context.state === 'running') numrollPage.soundStarted = true;
    else if (numrollPage.soundStarted) numrollResumeSound();
  });
}
// The events a browser lets start sound; captured, so they are seen before the game takes them.
for (const type of ['touchend', 'pointerup', 'click', 'keydown']) addEventListener(type, numrollResumeSound, true);
// Back from the back-forward cache, the page is as it was left, its sound suspended.
addEventListener('pageshow', (e) => { if (e.persisted) numrollResumeSound(); });
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'visible') return numrollResumeSound();
  for (const context of numrollAudioContexts())
    if (context.state === 'running') context.suspend();
});
// The state of each audio context ("suspended", "running"), for tests.
window.numroll.sound = () => numrollAudioContexts().map((context) => context.state);

// Telemetry waiting for a collector leaves as the page is hidden: each queue's oldest batch as a beacon,
// which the browser sends even while the page goes away. It stays queued (a beacon is never answered);
// the collector keeps a copy that arrived once.
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState !== 'hidden' || !Module['_numroll_upload_beacons'] || !navigator.sendBeacon) return;
  // (No destructuring: Emscripten's JavaScript optimiser does not read it.)
  for (const beacon of JSON.parse(UTF8ToString(Module['_numroll_upload_beacons']())))
    navigator.sendBeacon(beacon.url, new Blob([beacon.body], { type: 'text/plain' }));
});
