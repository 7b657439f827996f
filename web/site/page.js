// The page around the game: loading bar, click to start (which also lets the browser play
// sound), the store in IndexedDB, full screen, and what the game asks of the page
// (platform/web_host.cpp). Options for the game come from the address:
// ?arg=--scene&arg=Title passes "--scene Title"; ?autostart starts without the click.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const args = params.getAll('arg');
  const canvas = document.getElementById('canvas');
  const front = document.getElementById('front');
  const bar = document.querySelector('#bar div');
  const status = document.getElementById('status');
  const start = document.getElementById('start');

  function problem(text) {
    const box = document.getElementById('problem');
    box.textContent = text;
    box.classList.remove('hidden');
    front.classList.remove('hidden');
    status.classList.add('hidden');
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    problem('This browser cannot run Dip Flux: it has no WebAssembly. ' +
            'A current Firefox, Chrome, Edge or Safari can.');
    document.getElementById('bar').classList.add('hidden');
    return;
  }
  const probe = document.createElement('canvas');
  const webgl = !!(probe.getContext('webgl2') || probe.getContext('webgl'));

  // The store's folder lives in IndexedDB: read before the game starts, written back after
  // each write of the store and when the page is hidden. One copy at a time; a request
  // during one runs once it is done.
  let syncing = false, again = false;
  function persistFiles() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      Module.filesPersisted = (Module.filesPersisted || 0) + 1;
      if (error) console.warn('the store could not be copied to IndexedDB: ' + error);
      if (again) { again = false; persistFiles(); }
    });
  }

  // IndexedDB is written asynchronously, and a page being reloaded or closed may go before
  // it is done; localStorage is written at once. So when the page is hidden the store's
  // files also go there, and the next start takes them over (then leaves IndexedDB to hold them).
  const KEPT = 'dipflux-file:';
  function keepStoreNow() {
    for (const name of FS.readdir('/store')) {
      if (!name.endsWith('.sqlite')) continue;
      const bytes = FS.readFile('/store/' + name);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      try {
        localStorage.setItem(KEPT + name, btoa(text));
      } catch (error) {
        console.warn('the store could not be kept in localStorage: ' + error);
      }
    }
  }
  function takeOverKeptStore() {
    const taken = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (!key.startsWith(KEPT) || key.includes('/')) continue;
      const text = atob(localStorage.getItem(key));
      const bytes = new Uint8Array(text.length);
      for (let j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
      FS.writeFile('/store/' + key.slice(KEPT.length), bytes);
      taken.push([key, localStorage.getItem(key)]);
    }
    if (!taken.length) return;
    FS.syncfs(false, function (error) {
      if (error) return;  // kept where it is until IndexedDB holds it
      for (const [key, value] of taken) if (localStorage.getItem(key) === value) localStorage.removeItem(key);
    });
  }

  let started = false;
  function startGame() {
    if (started) return;
    started = true;
    front.classList.add('hidden');
    canvas.focus();
    Module.callMain(args);
  }

  function pageHidden() {
    if (!started || !Module._dipflux_page_hidden) return;
    Module._dipflux_page_hidden();
    keepStoreNow();
  }
  addEventListener('pagehide', pageHidden);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pageHidden();
  });

  // F11 and Alt+Enter are the browser's full screen here; the game never sees them.
  addEventListener('keydown', function (event) {
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (document.fullscreenElement) document.exitFullscreen();
      else canvas.requestFullscreen().catch(function () {});
    }
  }, true);
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });

  window.Module = {
    canvas: canvas,
    persistFiles: persistFiles,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      FS.mkdir('/store');
      FS.mount(IDBFS, {}, '/store');
      addRunDependency('store');
      FS.syncfs(true, function (error) {
        if (error) console.warn('the stored progress could not be read from IndexedDB: ' + error);
        takeOverKeptStore();
        removeRunDependency('store');
      });
    }],
    // Emscripten reports the data download as "... (done/total)".
    setStatus: function (text) {
      const bytes = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (bytes) {
        const done = Number(bytes[1]), total = Number(bytes[2]);
        bar.style.width = (100 * done / total).toFixed(1) + '%';
        status.textContent = 'Loading ' + (done / 1048576).toFixed(1) + ' of ' +
                             (total / 1048576).toFixed(1) + ' MB';
      }
    },
    onRuntimeInitialized: function () {
      bar.style.width = '100%';
      status.textContent = webgl ? 'Ready.' : 'Ready. This browser offers no WebGL, so the game draws ' +
                                              'without the graphics card (slower).';
      if (params.has('autostart')) { startGame(); return; }
      start.classList.remove('hidden');
      start.focus();
    },
    onFirstFrame: function () {
      console.log('first frame ' + performance.now().toFixed(0) + ' ms after the page opened');
    },
    onGameEnd: function (code) { console.log('game ended with status ' + code); },
    onAbort: function (what) { problem('Dip Flux stopped: ' + what); },
  };
  start.addEventListener('click', startGame);
  start.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); startGame(); }
  });

  const script = document.createElement('script');
  script.src = 'dipflux.js';
  script.onerror = function () { problem('The game could not be loaded (dipflux.js). Reload to try again.'); };
  document.body.appendChild(script);
})();
