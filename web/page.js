// The page around the game: checks what the browser offers, keeps the game
// folder in IndexedDB, lets only one tab of the browser play (each tab
// keeps a whole copy of the folder and saves all of it, so a second would
// undo the first's saves), and gives the buttons: fullscreen, mute, and a
// word file's download and upload (a word file, or a word list as text,
// read and checked by the word tool's own code in the game's WebAssembly),
// the keyboard pointer's checkbox, and a recording's download.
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

  // Speech: the game's words in the live region beside the canvas (a
  // screen reader reads them), from the next start of the page; with Speak
  // on, the browser's own voice says them too.
  var speech = remembered('zantor.speech') || /[?&]speech(=1|&|$)/.test(location.search);
  $('speech').checked = speech;
  $('speech').addEventListener('change', function() {
    remember('zantor.speech', this.checked);
    status(this.checked === speech ? '' : 'Speech is ' + (this.checked ? 'on' : 'off') + ' from the next start of the page.');
    canvas.focus();
  });
  $('speak').checked = remembered('zantor.speak');
  $('speak').addEventListener('change', function() {
    remember('zantor.speak', this.checked);
    if (!this.checked && window.speechSynthesis) speechSynthesis.cancel();
    canvas.focus();
  });

  function say(text, interrupt) {
    var region = $('said');
    if (interrupt) region.textContent = '';
    var line = document.createElement('p');
    line.textContent = text;
    region.appendChild(line);
    while (region.childNodes.length > 20) region.removeChild(region.firstChild);
    if (!$('speak').checked || !window.speechSynthesis) return;
    if (interrupt) speechSynthesis.cancel();
    speechSynthesis.speak(new SpeechSynthesisUtterance(text));
  }

  // Recording (?record after the address): the session is written as it is
  // played, with the word files and score cards it started with, and the
  // page offers it as one file for a bug report.
  var RECORDING = '/tmp/zantor-recording.txt';
  var recording = /[?&]record(=1|&|$)/.test(location.search);
  $('download-recording').hidden = !recording;
  $('download-recording').addEventListener('click', function() {
    if (!exists(RECORDING)) { status('Nothing is recorded yet.'); return; }
    offer(FS.readFile(RECORDING), 'zantor-recording.txt');
    canvas.focus();
  });

  window.Module = {
    canvas: canvas,
    zantorFolder: FOLDER,
    // The game folder lives in IndexedDB; the program itself fills it from
    // the shipped data (libraries always, the word files only into a new,
    // empty folder: one a player deleted stays deleted).
    preRun: [function() {
      ENV.ZANTOR_HOME = FOLDER;
      ENV.ZANTOR_DATA = DATA;
      if (keyboardPointer) ENV.ZANTOR_KEYBOARD_POINTER = '1';
      if (speech) ENV.ZANTOR_SPEECH = '1';
      if (recording) {
        ENV.ZANTOR_RECORD = RECORDING;
        ENV.ZANTOR_RECORD_FILES = '1';
      }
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
    // The game fills its folder when it starts and writes it as it plays:
    // the list shows what is there.
    onFilesSaved: function() { fillWordFiles(); },
    // For a person nothing; for the browser tests and the benchmark, when the
    // first frame came and how many were drawn.
    onFrame: function() {
      touchFrame();
      if (!document.body.dataset.started) {
        document.body.dataset.firstFrameMs = String(performance.now());
        fillWordFiles();
      }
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
    onSpeak: say,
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
    var chosen = select.value;
    select.textContent = '';
    WORD_FILES.forEach(function(name) {
      var option = document.createElement('option');
      option.value = name;
      option.textContent = name + (exists(FOLDER + '/' + name) ? '' : ' (none yet)');
      select.appendChild(option);
    });
    if (chosen) select.value = chosen;
  }

  $('download').addEventListener('click', function() {
    var name = $('words').value;
    if (!exists(FOLDER + '/' + name)) { status('There is no ' + name + ' yet.'); return; }
    offer(FS.readFile(FOLDER + '/' + name), name);
    canvas.focus();
  });

  // The browser saves `bytes` as the file `name`.
  function offer(bytes, name) {
    var blob = new Blob([bytes], {type: 'application/octet-stream'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  }

  // Stores a word file under the chosen name, once the player agrees to
  // replace one that is there.
  function store(name, from, bytes) {
    if (exists(FOLDER + '/' + name) && !confirm('Replace your ' + name + ' with ' + from + '?')) return;
    FS.writeFile(FOLDER + '/' + name, bytes);
    save(function(ok) {
      fillWordFiles();
      $('words').value = name;
      if (ok) status(from + ' is now ' + name + ': choose it in the configure menu to play it.');
    });
  }

  function showProblems(problems) {
    var list = $('problems');
    list.textContent = '';
    problems.forEach(function(p) {
      var item = document.createElement('li');
      item.textContent = 'Line ' + p.line + ', column ' + p.column + ': ' + p.message;
      list.appendChild(item);
    });
    $('list-problems').hidden = problems.length === 0;
    $('keep').hidden = true;
  }

  // A word list as text: read and checked by the word tool's import in the
  // game's WebAssembly; stored only without problems, or when the player
  // keeps the records as they are (import's --force). Text that makes no
  // record, too many records or none are never stored.
  function importList(name, file, bytes) {
    var at = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, at);
    var report = JSON.parse(UTF8ToString(Module._zantor_words_import(at, bytes.length)));
    Module._free(at);
    var records = null;
    if (report.storable) {
      var from = Module._zantor_words_bytes();
      records = Module.HEAPU8.slice(from, from + Module._zantor_words_size());
    }
    showProblems(report.problems);
    var count = report.problems.length;
    var problems = count + (count === 1 ? ' problem' : ' problems');
    if (!report.storable) {
      status(file.name + ': nothing stored: ' +
             (count ? problems + ' (below). Mend them and upload the list again.' : 'it holds no record.'));
      return;
    }
    if (count) {
      status(file.name + ': nothing stored yet: ' + problems + ' (below). Mend them and upload the list ' +
             'again, or keep its ' + report.records + ' records as they are.');
      $('keep').hidden = false;
      $('keep').onclick = function() {
        showProblems([]);
        store(name, file.name, records);
      };
      return;
    }
    store(name, file.name, records);
  }

  // An uploaded word file (a name ending in .WRD) or word list takes the
  // place of the chosen name.
  $('upload').addEventListener('change', function() {
    var file = this.files && this.files[0];
    this.value = '';
    if (!file) return;
    var name = $('words').value;
    showProblems([]);
    file.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      if (!/\.wrd$/i.test(file.name)) {
        if (!document.body.dataset.started) status('The game is still loading: upload the list again in a moment.');
        else importList(name, file, bytes);
        return;
      }
      if (bytes.length === 0 || bytes.length % RECORD_BYTES !== 0) {
        status(file.name + ' is not a word file: its size is not a whole number of ' + RECORD_BYTES +
               '-byte records.');
        return;
      }
      if (bytes.length / RECORD_BYTES > MAX_RECORDS) {
        status(file.name + ' is too large to play: a word file holds at most ' + MAX_RECORDS + ' records.');
        return;
      }
      store(name, file.name, bytes);
    });
    canvas.focus();
  });

  // ---- touch: the pointer's buttons and the on-screen keyboard ------------------

  // The keys a screen can use: the line editor's characters (letters, digits
  // and signs; Shift gives capitals and the signs above the digits as typed),
  // Space, Backspace, Enter, Esc, F1 and the arrows.
  var KEY_ROWS = [
    ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'],
    ['q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p'],
    ['a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', "'"],
    ['Shift', 'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.'],
    ['!', '?', '&', '/', '-', 'Space', 'Back'],
    ['Esc', 'F1', '\u2190', '\u2191', '\u2193', '\u2192', 'Enter'],
  ];
  var SPECIAL = {Space: [32, 0], Back: [8, 0], Enter: [13, 0], Esc: [27, 0], F1: [0, 59],
                 '\u2190': [0, 75], '\u2191': [0, 72], '\u2193': [0, 80], '\u2192': [0, 77]};
  var shifted = false, keysWanted = false;

  function buildKeys() {
    var keys = $('keys');
    KEY_ROWS.forEach(function(row) {
      var line = document.createElement('div');
      line.className = 'row';
      row.forEach(function(k) {
        var b = document.createElement('button');
        b.type = 'button';
        b.textContent = k === 'Back' ? '\u232b' : k;
        if (k === 'Back') b.setAttribute('aria-label', 'Backspace');
        b.dataset.key = k;
        if (k === 'Space' || k === 'Enter' || k === 'Shift' || k === 'Back') b.className = 'wide';
        if (k === 'Shift') b.setAttribute('aria-pressed', 'false');
        line.appendChild(b);
      });
      keys.appendChild(line);
    });
  }

  function pressKey(k) {
    if (!Module.zantor) return;
    if (k === 'Shift') {
      shifted = !shifted;
      document.querySelector('#keys [data-key="Shift"]').setAttribute('aria-pressed', String(shifted));
      return;
    }
    var code = SPECIAL[k];
    if (code) Module.zantor.key(code[0], code[1], false);
    else Module.zantor.key(k.charCodeAt(0), 0, shifted);
    if (shifted) pressKey('Shift');
  }

  // A press acts at once, without the delay or the focus change of a click,
  // and keeps the page from scrolling or zooming.
  function onTap(target, act) {
    target.addEventListener('pointerdown', function(e) {
      var b = e.target.closest('button');
      if (!b || !target.contains(b)) return;
      e.preventDefault();
      act(b);
    });
  }

  function showKeys(on) {
    $('keys').hidden = !on;
    $('keys-toggle').setAttribute('aria-pressed', String(on));
    document.body.classList.toggle('typing', on);
    if (Module.zantor) Module.zantor.redraw();
  }

  function useTouch() {
    if (!$('touch').hidden) return;
    $('touch').hidden = false;
    document.body.classList.add('touch');
    touchFrame();
  }

  // The keyboard shows by itself while the game shows a text screen (the
  // name, Add words, Fix and edit, the erase question), and when asked for.
  function touchFrame() {
    if ($('touch').hidden || !Module.zantor) return;
    var want = keysWanted || Module.zantor.textMode();
    if (want === $('keys').hidden) showKeys(want);
  }

  buildKeys();
  onTap($('keys'), function(b) { pressKey(b.dataset.key); });
  onTap($('aid'), function(b) {
    if (b.id === 'keys-toggle') {
      keysWanted = !keysWanted;
      showKeys(keysWanted || (Module.zantor && Module.zantor.textMode()));
    } else if (Module.zantor) {
      Module.zantor.pad(b.dataset.pad);
    }
  });
  if (window.matchMedia && matchMedia('(pointer: coarse)').matches) useTouch();
  // The first touch shows them once it is over: the picture must not move
  // under a finger that is still on it.
  window.addEventListener('pointerup', function(e) {
    if (e.pointerType === 'touch') setTimeout(useTouch, 0);
  }, true);

  function start() {
    var script = document.createElement('script');
    script.src = 'zantor.js';
    script.onerror = function() { notice('The game could not be loaded.', true); };
    document.body.appendChild(script);
  }

  // One playing tab a browser: the lock is held until this tab closes.
  if (!navigator.locks) {
    start();
    return;
  }
  navigator.locks.request('zantor-game', {ifAvailable: true}, function(lock) {
    if (!lock) {
      notice('ZANTOR is already running in another tab or window of this browser. Play it there, or ' +
             'close it and start again here.', true);
      Array.prototype.forEach.call($('bar').querySelectorAll('button, select, input'),
                                   function(control) { control.disabled = true; });
      return;
    }
    start();
    return new Promise(function() {});
  });
})();
