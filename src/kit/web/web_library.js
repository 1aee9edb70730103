// The browser half of the web backend (see web_backend.h): the page's
// events queued for the game, the canvas, Web Audio for the speaker, and the
// game folder's flush to IndexedDB. Linked with --js-library; the page
// (web/index.html) gives the canvas and reads Module.zantor for its buttons.

var LibraryZantorWeb = {
  $ZW: {
    events: [],
    wake: null,
    timer: 0,
    listening: false,
    buttons: 0,
    pressedInside: false,
    lastAt: null,      // the pointer's place as last given to the game
    filesChanged: false,
    frame: null,       // the last frame, at its own size (320x200 or 720x400)
    frameCtx: null,
    view: null,        // the game's RGBA frame in the module's memory, as ImageData
    scaled: null,      // the frame enlarged by whole pixels, for sharp scaling
    audio: null,
    muted: false,
    handlers: [],
    cursorShown: false,  // the page's cursor over the picture: the pointer is held beyond its limits
    pads: {},            // each gamepad's buttons and stick as last seen, by index
    padsSeen: false,     // a gamepad has been seen: it is read often, not now and then
    padsReadMs: -1e9,

    // The gamepad codes of backend.h (PadKey) by name, for the page's own
    // buttons and for the Gamepad API's standard layout.
    PAD: {up: 0xF0, down: 0xF1, left: 0xF2, right: 0xF3, a: 0xF4, b: 0xF5, previous: 0xF6, next: 0xF7},

    // Reads the gamepads (the Gamepad API has no events for buttons): a
    // button pressed since the last look, or the left stick pushed over,
    // becomes the pad's keystroke. Every 8 ms while a pad is known, else
    // every 250 ms so that one plugged in is found.
    readPads: function() {
      var now = performance.now();
      if (now - ZW.padsReadMs < (ZW.padsSeen ? 8 : 250)) return;
      ZW.padsReadMs = now;
      var list = navigator.getGamepads ? navigator.getGamepads() : [];
      var seen = {};
      // The standard layout: A, B, Back, Start, the shoulders and the d-pad.
      var codes = {0: [0, ZW.PAD.a], 1: [0, ZW.PAD.b], 4: [0, ZW.PAD.previous], 5: [0, ZW.PAD.next],
                   8: [27, 0], 9: [0, 59], 12: [0, ZW.PAD.up], 13: [0, ZW.PAD.down], 14: [0, ZW.PAD.left],
                   15: [0, ZW.PAD.right]};
      for (var i = 0; list && i < list.length; ++i) {
        var pad = list[i];
        if (!pad || !pad.connected) continue;
        ZW.padsSeen = true;
        seen[pad.index] = true;
        var was = ZW.pads[pad.index] || {buttons: [], x: 0, y: 0};
        var buttons = pad.buttons.map(function(b) { return typeof b === 'object' ? b.pressed : b > 0.5; });
        for (var n in codes) {
          if (buttons[n] && !was.buttons[n]) ZW.queue([1, codes[n][0], codes[n][1], 0]);
        }
        var side = function(v, old) { return v <= -0.5 ? -1 : v >= 0.5 ? 1 : Math.abs(v) < 0.25 ? 0 : old; };
        var x = side(pad.axes[0] || 0, was.x), y = side(pad.axes[1] || 0, was.y);
        if (x && x !== was.x) ZW.queue([1, 0, x < 0 ? ZW.PAD.left : ZW.PAD.right, 0]);
        if (y && y !== was.y) ZW.queue([1, 0, y < 0 ? ZW.PAD.up : ZW.PAD.down, 0]);
        ZW.pads[pad.index] = {buttons: buttons, x: x, y: y};
      }
      for (var k in ZW.pads) if (!seen[k]) delete ZW.pads[k];
    },

    showCursor: function() {
      var canvas = ZW.canvas();
      if (canvas) canvas.style.cursor = ZW.lastAt && !ZW.cursorShown ? 'none' : 'default';
    },

    // Wakes a game that is waiting, once this event has been handled.
    queue: function(e) {
      ZW.events.push(e);
      if (ZW.wake) {
        var wake = ZW.wake;
        ZW.wake = null;
        clearTimeout(ZW.timer);
        Promise.resolve().then(wake);
      }
    },

    canvas: function() { return Module['canvas']; },

    // A pointer move, unless the game has this place already: a release
    // where the press was must not undo a move the game made meanwhile.
    moveTo: function(at) {
      if (ZW.lastAt && ZW.lastAt[0] === at[0] && ZW.lastAt[1] === at[1]) return;
      ZW.lastAt = at;
      ZW.queue([2, at[0], at[1]]);
    },

    // Where the 4:3 picture lies in the canvas, in CSS pixels.
    picture: function() {
      var r = ZW.canvas().getBoundingClientRect();
      var w = r.width, h = r.height;
      if (w * 3 > h * 4) w = h * 4 / 3; else h = w * 3 / 4;
      return {left: r.left + (r.width - w) / 2, top: r.top + (r.height - h) / 2, width: w, height: h};
    },

    // A page position in 320x200 screen space, or null outside the picture.
    toScreen: function(clientX, clientY) {
      var p = ZW.picture();
      var fx = (clientX - p.left) / p.width, fy = (clientY - p.top) / p.height;
      if (!(fx >= 0 && fx < 1 && fy >= 0 && fy < 1)) return null;
      return [Math.min(319, Math.floor(fx * 320)), Math.min(199, Math.floor(fy * 200))];
    },

    // A key press as the PC's keystroke: [character, extended code, Shift],
    // or null for keys the page keeps (browser shortcuts, F11, F12).
    keystroke: function(e) {
      var k = e.key, shift = e.shiftKey ? 1 : 0;
      if (e.metaKey) return null;
      if (k === 'Enter') return [13, 0, shift];
      if (k === 'Escape') return [27, 0, shift];
      if (k === 'Backspace') return [8, 0, shift];
      if (k === 'Tab') return shift ? [0, 15, 1] : [9, 0, 0];
      var f = /^F([0-9]+)$/.exec(k);
      if (f) {
        var n = parseInt(f[1], 10);
        if (n < 1 || n > 10) return null;
        // F1-F10 59-68, with Shift 84-93, Ctrl 94-103, Alt 104-113.
        var base = e.altKey ? 104 : e.ctrlKey ? 94 : shift ? 84 : 59;
        return [0, base + n - 1, shift];
      }
      var cursor = {ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, PageUp: 73,
                    PageDown: 81, Home: 71, End: 79, Insert: 82, Delete: 83};
      if (cursor[k]) return [0, cursor[k], shift];
      if (e.ctrlKey || e.altKey) return null;
      if (k.length === 0 || [...k].length !== 1) return null;
      var c = k.codePointAt(0);
      if (c < 32) return null;
      // Letters go in lower case with Shift: the kit's Caps Lock gives the case.
      var lower = k.toLowerCase();
      if (lower !== k.toUpperCase() && [...lower].length === 1) c = lower.codePointAt(0);
      return [c, 0, shift];
    },

    startAudio: function() {
      if (ZW.audio) {
        if (ZW.audio.ctx.state === 'suspended') ZW.audio.ctx.resume();
        return;
      }
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      var ctx = new Ctx();
      // A band-limited square wave, shaped like a small speaker.
      var osc = ctx.createOscillator();
      osc.type = 'square';
      var high = ctx.createBiquadFilter();
      high.type = 'highpass';
      high.frequency.value = 120;
      var low = ctx.createBiquadFilter();
      low.type = 'lowpass';
      low.frequency.value = 4300;
      var gate = ctx.createGain();
      gate.gain.value = 0;
      var volume = ctx.createGain();
      volume.gain.value = ZW.muted ? 0 : 0.12;
      osc.connect(gate); gate.connect(high); high.connect(low); low.connect(volume);
      volume.connect(ctx.destination);
      osc.start();
      ZW.audio = {ctx: ctx, osc: osc, gate: gate, volume: volume, offset: null};
    },

    setMuted: function(on) {
      ZW.muted = on;
      if (ZW.audio) ZW.audio.volume.gain.value = on ? 0 : 0.12;
    },

    listen: function(target, type, fn, options) {
      target.addEventListener(type, fn, options);
      ZW.handlers.push([target, type, fn, options]);
    },

    onKey: function(e) {
      ZW.startAudio();
      if (e.ctrlKey && (e.key === 'm' || e.key === 'M')) {
        ZW.setMuted(!ZW.muted);
        if (Module['onMuteChanged']) Module['onMuteChanged'](ZW.muted);
        e.preventDefault();
        return;
      }
      if (e.key === 'CapsLock') {
        // The PC's own Caps Lock turns over (once a press, not repeated);
        // the browser's is never read.
        if (!e.repeat) ZW.queue([4]);
        return;
      }
      var s = ZW.keystroke(e);
      if (!s) return;
      e.preventDefault();
      ZW.queue([1, s[0], s[1], s[2]]);
    },

    onPointer: function(e) {
      var at = ZW.toScreen(e.clientX, e.clientY);
      var canvas = ZW.canvas();
      if (e.type === 'pointerdown') {
        ZW.startAudio();
        canvas.focus();
        // A press outside the picture is nothing, and so is its release.
        if (!at) return;
        e.preventDefault();
        if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
        ZW.pressedInside = true;
        ZW.moveTo(at);
        var bit = e.button === 2 ? 2 : 1;
        ZW.buttons |= bit;
        ZW.queue([3, ZW.buttons]);
        return;
      }
      if (e.type === 'pointerup' || e.type === 'pointercancel') {
        if (!ZW.pressedInside) return;
        e.preventDefault();
        if (at) ZW.moveTo(at);
        var up = e.type === 'pointercancel' ? 3 : (e.button === 2 ? 2 : 1);
        ZW.buttons &= ~up;
        if (ZW.buttons === 0) ZW.pressedInside = false;
        ZW.queue([3, ZW.buttons]);
        return;
      }
      // A move: only over the picture; the host pointer shows outside it,
      // and over it while the game holds its pointer within its limits.
      if (!at) canvas.style.cursor = 'default';
      if (at) ZW.moveTo(at);
    },

    // Draws the last frame into the canvas: enlarged by whole pixels, then
    // smoothly to the canvas's size, in the 4:3 picture ("sharp bilinear").
    // With `rects` (frame pixels: x, y, width, height each) only what they
    // reach is drawn again, when the sizes are those of the last draw.
    draw: function(rects) {
      var canvas = ZW.canvas();
      if (!canvas || !ZW.frame) return;
      if (!ZW.scaled) ZW.scaled = document.createElement('canvas');
      var ratio = window.devicePixelRatio || 1;
      var r = canvas.getBoundingClientRect();
      var cw = Math.max(1, Math.round(r.width * ratio)), ch = Math.max(1, Math.round(r.height * ratio));
      if (canvas.width !== cw || canvas.height !== ch) {
        canvas.width = cw;
        canvas.height = ch;
        rects = null;
      }
      ZW.paint(canvas, ZW.frame, ZW.scaled, rects);
    },

    // The frame `frame` drawn into `canvas` through the whole-pixel copy
    // `scaled`: everything, unless `rects` are given and `scaled` keeps its
    // size. A rectangle's smooth edge blends the frame pixels on either
    // side: a frame pixel more each way is drawn again, cut to whole device
    // pixels.
    paint: function(canvas, frame, scaled, rects) {
      var cw = canvas.width, ch = canvas.height, whole = !rects;
      var w = cw, h = ch;
      if (w * 3 > h * 4) w = Math.round(h * 4 / 3); else h = Math.round(w * 3 / 4);
      var fw = frame.width, fh = frame.height;
      var k = Math.max(1, Math.ceil(Math.min(w / fw, h / fh)));
      if (scaled.width !== fw * k || scaled.height !== fh * k) {
        scaled.width = fw * k;
        scaled.height = fh * k;
        whole = true;
      }
      var left = Math.floor((cw - w) / 2), top = Math.floor((ch - h) / 2);
      var ctx = canvas.getContext('2d'), scaledCtx = scaled.getContext('2d');
      scaledCtx.imageSmoothingEnabled = false;
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = 'medium';
      if (whole) {
        scaledCtx.drawImage(frame, 0, 0, fw * k, fh * k);
        ctx.fillStyle = '#000';
        ctx.fillRect(0, 0, cw, ch);
        ctx.drawImage(scaled, left, top, w, h);
        return;
      }
      ctx.save();
      ctx.beginPath();
      for (var i = 0; i < rects.length; i += 4) {
        var x = rects[i], y = rects[i + 1], rw = rects[i + 2], rh = rects[i + 3];
        scaledCtx.drawImage(frame, x, y, rw, rh, x * k, y * k, rw * k, rh * k);
        var x0 = Math.max(0, Math.floor((x - 1) * w / fw)), y0 = Math.max(0, Math.floor((y - 1) * h / fh));
        var x1 = Math.min(w, Math.ceil((x + rw + 1) * w / fw)), y1 = Math.min(h, Math.ceil((y + rh + 1) * h / fh));
        ctx.rect(left + x0, top + y0, x1 - x0, y1 - y0);
      }
      ctx.clip();
      ctx.drawImage(scaled, left, top, w, h);
      ctx.restore();
    },

    onResize: function() { ZW.draw(); },
  },

  zw_now_ms: function() { return performance.now(); },

  zw_time_of_day: function() {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 100 +
           Math.floor(d.getMilliseconds() / 10);
  },

  zw_start__deps: ['$ZW'],
  zw_start: function() {
    if (ZW.listening) return;
    ZW.listening = true;
    var canvas = ZW.canvas();
    ZW.listen(window, 'keydown', ZW.onKey, true);
    ['pointerdown', 'pointerup', 'pointercancel', 'pointermove'].forEach(function(t) {
      ZW.listen(canvas, t, ZW.onPointer, false);
    });
    ZW.listen(canvas, 'contextmenu', function(e) { e.preventDefault(); }, false);
    ZW.listen(window, 'resize', ZW.onResize, false);
    ZW.listen(document, 'fullscreenchange', ZW.onResize, false);
    // Files the game changes under its folder are flushed to IndexedDB: the
    // file system's changing calls are watched.
    var folder = Module['zantorFolder'] || '/zantor';
    var inFolder = function(path) {
      return typeof path === 'string' && (path === folder || path.indexOf(folder + '/') === 0 ||
                                          (path.charAt(0) !== '/' && FS.cwd().indexOf(folder) === 0));
    };
    var watch = function(name, pathOf) {
      var original = FS[name];
      FS[name] = function() {
        var result = original.apply(FS, arguments);
        if (pathOf.apply(null, arguments).some(inFolder)) ZW.filesChanged = true;
        return result;
      };
    };
    var streamPath = function(stream) { return [stream && stream.path]; };
    watch('write', streamPath);
    watch('ftruncate', function(fd) { var s = FS.getStream(fd); return [s && s.path]; });
    watch('truncate', function(path) { return [path]; });
    watch('rename', function(from, to) { return [from, to]; });
    watch('unlink', function(path) { return [path]; });
    watch('chmod', function(path) { return [typeof path === 'string' ? path : '']; });
    watch('mknod', function(path) { return [path]; });
    ZW.listen(window, 'gamepadconnected', function() { ZW.padsSeen = true; ZW.padsReadMs = -1e9; }, false);
    Module['zantor'] = {
      setMuted: ZW.setMuted,
      muted: function() { return ZW.muted; },
      frame: function() { return ZW.frame; },
      redraw: ZW.draw,
      // The page's own keys (the on-screen keyboard) as the PC's keystrokes,
      // and its pointer buttons as a gamepad's ('previous', 'next', 'a', 'b').
      key: function(ch, ext, shift) { ZW.startAudio(); ZW.queue([1, ch, ext, shift ? 1 : 0]); },
      pad: function(name) { ZW.startAudio(); ZW.queue([1, 0, ZW.PAD[name], 0]); },
      // Whether the game shows a text screen (where it reads typed keys).
      textMode: function() { return !!ZW.frame && ZW.frame.width === 720; },
      // For the tests: a full render of the PC's state as the frame shown
      // presents it, {width, height, rgba, changed, timed, queued}
      // (changed: the game changed the screen since that frame, which may
      // differ for now; timed: the game is in a timed wait, not waiting for
      // input; queued: page events the game has not taken yet).
      renderAsShown: function() {
        var out = Module['_malloc'](16);
        var at = Module['_zantor_render_as_shown'](out);
        var w = HEAP32[out >> 2], h = HEAP32[(out >> 2) + 1], changed = HEAP32[(out >> 2) + 2] !== 0;
        var timed = HEAP32[(out >> 2) + 3] !== 0;
        Module['_free'](out);
        return {width: w, height: h, changed: changed, timed: timed, queued: ZW.events.length,
                rgba: new Uint8Array(HEAPU8.buffer, at, w * h * 4)};
      },
      // For the tests: `frame` (a canvas) drawn whole into a new canvas of
      // the page's canvas's size, as the page draws its frames.
      paintAfresh: function(frame) {
        var canvas = document.createElement('canvas');
        canvas.width = ZW.canvas().width;
        canvas.height = ZW.canvas().height;
        ZW.paint(canvas, frame, document.createElement('canvas'), null);
        return canvas;
      },
    };
  },

  zw_stop__deps: ['$ZW'],
  zw_stop: function() {
    ZW.handlers.forEach(function(h) { h[0].removeEventListener(h[1], h[2], h[3]); });
    ZW.handlers = [];
    ZW.listening = false;
    if (ZW.audio) ZW.audio.gate.gain.value = 0;
  },

  zw_next_event__deps: ['$ZW'],
  zw_next_event: function(out) {
    if (!ZW.events.length) ZW.readPads();
    var e = ZW.events.shift();
    if (!e) return 0;
    for (var i = 1; i < e.length; ++i) HEAP32[(out >> 2) + i - 1] = e[i];
    return e[0];
  },

  zw_wait__deps: ['$ZW'],
  zw_wait: function(ms) {
    // Asyncify calls this again when the game resumes: everything but
    // handleSleep itself must be inside the callback.
    Asyncify.handleSleep(function(wakeUp) {
      if (ZW.events.length) { wakeUp(); return; }
      ZW.wake = wakeUp;
      // A known gamepad is read while the game waits too.
      ZW.timer = setTimeout(function() {
        if (ZW.wake === wakeUp) { ZW.wake = null; wakeUp(); }
      }, ZW.padsSeen ? Math.min(ms, 8) : ms);
    });
  },

  zw_present__deps: ['$ZW'],
  zw_present: function(rgba, width, height, rects, count) {
    if (!ZW.frame) {
      ZW.frame = document.createElement('canvas');
      ZW.frameCtx = ZW.frame.getContext('2d');
    }
    if (ZW.frame.width !== width || ZW.frame.height !== height) {
      ZW.frame.width = width;
      ZW.frame.height = height;
    }
    // The game's frame itself, read in place: a new view only when the
    // frame moved or memory grew (which detaches the old one).
    var view = ZW.view;
    if (!view || view.data.buffer !== HEAPU8.buffer || view.data.byteOffset !== rgba || view.width !== width ||
        view.height !== height)
      view = ZW.view = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    // Only the rectangles that changed, each its own call (Chromium copies
    // just the rectangle given), unless they fill most of their rows' span:
    // then the span in one call, as a call costs about what 3,000 pixels do.
    var changed = Array.from(HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4));
    var area = 0, x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (var i = 0; i < changed.length; i += 4) {
      area += changed[i + 2] * changed[i + 3];
      x0 = Math.min(x0, changed[i]);
      y0 = Math.min(y0, changed[i + 1]);
      x1 = Math.max(x1, changed[i] + changed[i + 2]);
      y1 = Math.max(y1, changed[i + 1] + changed[i + 3]);
    }
    if (count > 1 && area * 4 >= (x1 - x0) * (y1 - y0) * 3) changed = [x0, y0, x1 - x0, y1 - y0];
    for (var i = 0; i < changed.length; i += 4)
      ZW.frameCtx.putImageData(view, 0, 0, changed[i], changed[i + 1], changed[i + 2], changed[i + 3]);
    ZW.draw(changed);
    if (Module['onFrame']) Module['onFrame']();
  },

  zw_speaker__deps: ['$ZW'],
  zw_speaker: function(hz, atMs) {
    var a = ZW.audio;
    if (!a) return;
    var now = a.ctx.currentTime;
    if (hz <= 0 && atMs <= 0) {
      a.gate.gain.cancelScheduledValues(now);
      a.gate.gain.setValueAtTime(0, now);
      a.offset = null;
      return;
    }
    // Page time to audio time, a little ahead so every change keeps its
    // place relative to the others; a late change sounds at once.
    var latency = 0.05;
    if (a.offset === null || atMs / 1000 + a.offset < now) a.offset = now + latency - atMs / 1000;
    var t = Math.max(now, atMs / 1000 + a.offset);
    if (hz > 0) {
      a.osc.frequency.setValueAtTime(hz, t);
      a.gate.gain.setValueAtTime(1, t);
    } else {
      a.gate.gain.setValueAtTime(0, t);
      a.offset = null;
    }
  },

  // What the game says, handed to the page (its live region and voice).
  zw_speak: function(text, interrupt) {
    if (Module['onSpeak']) Module['onSpeak'](UTF8ToString(text), interrupt !== 0);
  },

  zw_cursor__deps: ['$ZW'],
  zw_cursor: function(shown) {
    ZW.cursorShown = !!shown;
    ZW.showCursor();
  },

  zw_files_changed__deps: ['$ZW'],
  zw_files_changed: function() { return ZW.filesChanged ? 1 : 0; },

  zw_flush_files__deps: ['$ZW'],
  zw_flush_files: function() {
    Asyncify.handleSleep(function(wakeUp) {
      ZW.filesChanged = false;
      FS.syncfs(false, function(err) {
        if (err) console.warn('zantor: the game folder could not be saved: ' + err);
        if (Module['onFilesSaved']) Module['onFilesSaved'](!err);
        wakeUp();
      });
    });
  },
};

autoAddDeps(LibraryZantorWeb, '$ZW');
mergeInto(LibraryManager.library, LibraryZantorWeb);
