// The page around the game: checks what the browser offers, keeps the game
// folder in IndexedDB, and gives the buttons: fullscreen, mute, and a word
// file's download and upload, and the keyboard pointer's checkbox.
'use strict';

(function() {
  var FOLDER = '/zantor';
  var DATA = '/data';
  var WORD_FILES = ['BASIC.WRD', 'ADVCD.WRD', 'USER1.WRD', 'USER2.WRD', 'USER3.WRD', 'USER4.WRD'];
  var RECORD_BYTES = 162;
  var MAX_RECORDS = 32767;  // the most the game plays or edits

  var $ = function(id) { return document.getElementById(id); };
  var canvas = $('screen');
  var status = function(text) { $('status').textContent = text; };

  function notice(text, again) {
    $('notice-text').textContent = text;
    $('again').hidden = !again;
    $('notice').hidden = false;
  }

  if (typeof WebAssembly !== 'object') {
    notice('This browser cannot run the game: it has no WebAssembly. Any recent Chrome, Firefox, Safari or ' +
           'Edge can.', false);
    return;
  }
  var storage = true;
  try { storage = !!window.indexedDB; } catch (e) { storage = false; }
  if (!storage)
    status('This browser keeps no storage for this page: the game runs, but your word files and score ' +
           'cards are lost when the page closes.');

  function exists(path) {
    try { FS.stat(path); return true; } catch (e) { return false; }
  }

  function save(done) {
    FS.syncfs(false, function(err) {
      if (err) status('Your files could not be saved in this browser (' + err + ').');
      if (done) done(!err);
    });
  }

  // The page's own choices, remembered in this browser.
  function remembered(key) {
    try { return localStorage.getItem(key) === '1'; } catch (e) { return false; }
  }
  function remember(key, on) {
    try { localStorage.setItem(key, on ? '1' : '0'); } catch (e) { /* not kept: no storage */ }
  }
  var keyboardPointer = remembered('zantor.keyboardPointer');
  $('keyboard-pointer').checked = keyboardPointer;
  $('keyboard-pointer').addEventListener('change', function() {
    remember('zantor.keyboardPointer', this.checked);
    status(this.checked === keyboardPointer ? '' :
           'The keyboard pointer is ' + (this.checked ? 'on' : 'off') + ' from the next start of the page.');
    canvas.focus();
  });

  window.Module = {
    canvas: canvas,
    zantorFolder: FOLDER,
    // The game folder lives in IndexedDB; the program itself fills it from
    // the shipped data (libraries always, word files only where none exist).
    preRun: [function() {
      ENV.ZANTOR_HOME = FOLDER;
      ENV.ZANTOR_DATA = DATA;
      if (keyboardPointer) ENV.ZANTOR_KEYBOARD_POINTER = '1';
      FS.mkdir(FOLDER);
      if (!storage) return;
      FS.mount(IDBFS, {}, FOLDER);
      Module.addRunDependency('zantor-folder');
      FS.syncfs(true, function(err) {
        if (err) status('The files kept in this browser could not be read (' + err + ').');
        Module.removeRunDependency('zantor-folder');
      });
    }],
    onRuntimeInitialized: function() { canvas.focus(); fillWordFiles(); },
    // For a person nothing; for the browser tests and the benchmark, when the
    // first frame came and how many were drawn.
    onFrame: function() {
      if (!document.body.dataset.started) document.body.dataset.firstFrameMs = String(performance.now());
      document.body.dataset.started = '1';
      document.body.dataset.frames = String(Number(document.body.dataset.frames || 0) + 1);
    },
    onExit: function(code) {
      document.body.dataset.exited = String(code);
      notice(code === 0 ? 'The game has ended.' : 'The game has stopped (exit code ' + code + ').', true);
    },
    onAbort: function(what) {
      notice('The game stopped with an error: ' + what, true);
    },
    onMuteChanged: function(muted) { showMute(muted); },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
  };

  // ---- the buttons ------------------------------------------------------------

  function showMute(muted) {
    $('mute').textContent = muted ? 'Unmute' : 'Mute';
    $('mute').setAttribute('aria-pressed', muted ? 'true' : 'false');
  }

  $('again').addEventListener('click', function() { location.reload(); });
  $('fullscreen').addEventListener('click', function() {
    var stage = $('stage');
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen();
    canvas.focus();
  });
  $('mute').addEventListener('click', function() {
    if (!Module.zantor) return;
    Module.zantor.setMuted(!Module.zantor.muted());
    showMute(Module.zantor.muted());
    canvas.focus();
  });

  function fillWordFiles() {
    var select = $('words');
    select.textContent = '';
    WORD_FILES.forEach(function(name) {
      var option = document.createElement('option');
      option.value = name;
      option.textContent = name + (exists(FOLDER + '/' + name) ? '' : ' (none yet)');
      select.appendChild(option);
    });
  }

  $('download').addEventListener('click', function() {
    var name = $('words').value;
    if (!exists(FOLDER + '/' + name)) { status('There is no ' + name + ' yet.'); return; }
    var blob = new Blob([FS.readFile(FOLDER + '/' + name)], {type: 'application/octet-stream'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
    canvas.focus();
  });

  // An uploaded word file takes the place of the chosen name.
  $('upload').addEventListener('change', function() {
    var file = this.files && this.files[0];
    this.value = '';
    if (!file) return;
    var name = $('words').value;
    file.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      if (bytes.length === 0 || bytes.length % RECORD_BYTES !== 0) {
        status(file.name + ' is not a word file: its size is not a whole number of ' + RECORD_BYTES +
               '-byte records.');
        return;
      }
      if (bytes.length / RECORD_BYTES > MAX_RECORDS) {
        status(file.name + ' is too large to play: a word file holds at most ' + MAX_RECORDS + ' records.');
        return;
      }
      if (exists(FOLDER + '/' + name) && !confirm('Replace your ' + name + ' with ' + file.name + '?')) return;
      FS.writeFile(FOLDER + '/' + name, bytes);
      save(function(ok) {
        fillWordFiles();
        $('words').value = name;
        if (ok) status(file.name + ' is now ' + name + ': choose it in the configure menu to play it.');
      });
    });
    canvas.focus();
  });

  var script = document.createElement('script');
  script.src = 'zantor.js';
  script.onerror = function() { notice('The game could not be loaded.', true); };
  document.body.appendChild(script);
})();
