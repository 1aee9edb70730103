"""The browser build's page in headless Chromium, driven through ChromeDriver:
a local server for the built site, the page's canvas read back as pixels,
input as real dispatched key and pointer events, and the headless program
as the reference for what the canvas must show.

Only Debian's chromium and chromium-driver are used (found on PATH or in
ZANTOR_CHROMIUM / ZANTOR_CHROMEDRIVER); nothing downloads a browser.
"""
import base64
import contextlib
import functools
import http.server
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


# ---- the site, served on loopback ---------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm'}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield 'http://127.0.0.1:%d/' % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


def find(program, setting):
    path = os.environ.get(setting) or shutil.which(program)
    if not path:
        raise SystemExit('%s not found: install Debian\'s chromium and chromium-driver (scripts/deps.sh web)' % program)
    return path


def chromium_options(profile, flags=()):
    """Headless Chromium's options, with a profile of its own."""
    options = webdriver.ChromeOptions()
    options.binary_location = find('chromium', 'ZANTOR_CHROMIUM')
    for flag in ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--autoplay-policy=no-user-gesture-required', '--user-data-dir=' + profile] + list(flags):
        options.add_argument(flag)
    # Chromium's sandbox refuses to start as root; players never run it so.
    if hasattr(os, 'geteuid') and os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return options


@contextlib.contextmanager
def driven(options):
    driver = webdriver.Chrome(service=Service(find('chromedriver', 'ZANTOR_CHROMEDRIVER')), options=options)
    try:
        yield driver
    finally:
        driver.quit()


def browser(profile, width=1000, height=860):
    return driven(chromium_options(profile, ['--window-size=%d,%d' % (width, height)]))


def phone(profile, width=390, height=844, ratio=3.0):
    """Chromium as a phone: its screen of width x height CSS pixels at the
    device scale `ratio`, touch, and a phone's user agent."""
    options = chromium_options(profile)
    options.add_experimental_option('mobileEmulation', {
        'deviceMetrics': {'width': width, 'height': height, 'pixelRatio': ratio, 'touch': True},
        'userAgent': 'Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 (KHTML, like Gecko) '
                     'Chrome/120.0 Mobile Safari/537.36'})
    return driven(options)


def resize_phone(driver, width, height, ratio=3.0):
    """The phone's screen made width x height CSS pixels (turned on its side,
    or another phone), touch kept."""
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': True})
    driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})


# ---- PNG, read without outside libraries ----------------------------------------------

def read_png(path):
    """(width, height, bytes of RGB) of an 8-bit PNG: grey, RGB, indexed, RGBA."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, palette = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and interlace == 0, 'only 8-bit, non-interlaced PNGs'
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    channels = {0: 1, 2: 3, 3: 1, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    out = bytearray()
    for line in rows:
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if colour == 3:
                out += palette[px[0] * 3:px[0] * 3 + 3]
            elif colour == 0:
                out += bytes([px[0]] * 3)
            else:
                out += px[:3]
    return width, height, bytes(out)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    raw = b''.join(b'\0' + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


# ---- the game's numbers ------------------------------------------------------------------

# The screens' names in the layout table and in the tests' own table of hot
# spots (tests/support/hot_spots.h, written from the game's rules).
SCREENS = {'Main_Menu': 'main menu', 'Config_Menu': 'configure menu', 'Play_Screen': 'play screen',
           'Squares': 'bonus squares', 'Score_Board': 'score board', 'Word_Menu': 'word-file menu',
           'Erase_Screen': 'erase screen'}


def hot_spot(screen, name):
    """The centre of a hot spot, from the tests' own table of every screen's
    hot spots (not the program's layout table). `screen` is a layout
    namespace or the table's own name; `name` is matched without regard to
    case, spaces and underscores."""
    with open(os.path.join(ROOT, 'tests', 'support', 'hot_spots.h')) as f:
        text = f.read()
    screen = SCREENS.get(screen, screen)
    key = name.replace('_', ' ').lower()
    for m in re.finditer(r'\{"([^"]+)", "([^"]+)", (\d+), (\d+), (\d+), (\d+)\}', text):
        if m.group(1) == screen and m.group(2).lower() == key:
            min_x, max_x, min_y, max_y = map(int, m.groups()[2:])
            return (min_x + max_x) // 2, (min_y + max_y) // 2
    raise KeyError('no hot spot %s of the %s in tests/support/hot_spots.h' % (name, screen))


def word_record(phrase, hint):
    """One 162-byte word-file record: two fields of a length byte and 80
    characters, padded with spaces as the editor pads them."""
    def field(text):
        padded = text.ljust(80).encode('ascii')
        return bytes([80]) + padded
    return field(phrase) + field(hint)


# ---- the headless program as the reference -------------------------------------------

def headless_shot(program, data_dir, files, script, clock='12:00:00.00'):
    """RGB bytes of the last `shot` of a headless run in a folder holding the
    libraries and `files` (name -> bytes)."""
    with tempfile.TemporaryDirectory() as folder:
        for lib in ('PCXLIB2.FGI', 'FONTLIB2.FGI'):
            shutil.copy(os.path.join(data_dir, lib), folder)
        for name, data in files.items():
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(data)
        shot = os.path.join(folder, 'shot.png')
        with open(os.path.join(folder, 'script.txt'), 'w') as f:
            f.write(script + '\nshot %s\n' % shot)
        env = dict(os.environ, ZANTOR_BACKEND='headless', ZANTOR_HOME=folder, XDG_CONFIG_HOME=folder,
                   ZANTOR_SCRIPT=os.path.join(folder, 'script.txt'),
                   ZANTOR_CLOCK=clock)
        subprocess.run([program], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
        return read_png(shot)


def headless_tones(program, data_dir, script):
    """The frequencies (Hz) the headless program's speaker sounds for a
    script, in order, from its sound log."""
    with tempfile.TemporaryDirectory() as folder:
        for lib in ('PCXLIB2.FGI', 'FONTLIB2.FGI'):
            shutil.copy(os.path.join(data_dir, lib), folder)
        log = os.path.join(folder, 'sound.log')
        with open(os.path.join(folder, 'script.txt'), 'w') as f:
            f.write(script)
        env = dict(os.environ, ZANTOR_BACKEND='headless', ZANTOR_HOME=folder, XDG_CONFIG_HOME=folder,
                   ZANTOR_SCRIPT=os.path.join(folder, 'script.txt'), ZANTOR_SOUNDLOG=log,
                   ZANTOR_CLOCK='12:00:00.00')
        subprocess.run([program], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
        with open(log) as f:
            changes = [line.split()[1] for line in f.read().splitlines()]
        return [int(hz) for hz in changes if hz != 'off']


def headless_said(program, data_dir, files, script, env_extra):
    """What the headless program says for a script, speech on: the speech
    log's lines without their times ("! " before one that cuts off what
    came before)."""
    with tempfile.TemporaryDirectory() as folder:
        for lib in ('PCXLIB2.FGI', 'FONTLIB2.FGI'):
            shutil.copy(os.path.join(data_dir, lib), folder)
        for name, data in files.items():
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(data)
        log = os.path.join(folder, 'speech.log')
        with open(os.path.join(folder, 'script.txt'), 'w') as f:
            f.write(script)
        env = dict(os.environ, ZANTOR_BACKEND='headless', ZANTOR_HOME=folder, XDG_CONFIG_HOME=folder,
                   ZANTOR_SCRIPT=os.path.join(folder, 'script.txt'), ZANTOR_SPEECH='1', ZANTOR_SPEECHLOG=log,
                   ZANTOR_CLOCK='12:00:00.00', **env_extra)
        subprocess.run([program], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
        with open(log) as f:
            return [line.split(' ', 1)[1] for line in f.read().splitlines()]


# ---- the page ----------------------------------------------------------------------------

# Watches what reaches Web Audio, installed before the page's own scripts:
# every frequency an oscillator is set to, and the node that feeds the
# speakers (its gain is what a player hears).
AUDIO_SPY = '''
window.audioSpy = {tones: [], out: null};
(function() {
  var make = BaseAudioContext.prototype.createOscillator;
  BaseAudioContext.prototype.createOscillator = function() {
    var osc = make.apply(this, arguments);
    osc.frequency.isTone = true;
    return osc;
  };
  var set = AudioParam.prototype.setValueAtTime;
  AudioParam.prototype.setValueAtTime = function(value) {
    if (this.isTone) window.audioSpy.tones.push(value);
    return set.apply(this, arguments);
  };
  var connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function(to) {
    if (to instanceof AudioDestinationNode) window.audioSpy.out = this;
    return connect.apply(this, arguments);
  };
})();
'''


# Records every line the page's live region is given, in order.
SPEECH_SPY = '''
window.speechSpy = [];
document.addEventListener('DOMContentLoaded', function() {
  new MutationObserver(function(changes) {
    changes.forEach(function(c) {
      c.addedNodes.forEach(function(n) { if (n.nodeType === 1) window.speechSpy.push(n.textContent); });
    });
  }).observe(document.getElementById('said'), {childList: true});
});
'''


def before_page(driver, source):
    """Runs `source` in every page the driver opens next, before its scripts."""
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': source})


class Page:
    def __init__(self, driver):
        self.d = driver

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def wait_for(self, condition, timeout=20, what='the page'):
        end = time.time() + timeout
        while time.time() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError('timed out waiting for %s; browser log: %s' % (what, self.log()))

    def log(self):
        return [entry['message'] for entry in self.d.get_log('browser')]

    def started(self):
        return self.wait_for(lambda: self.js('return document.body.dataset.started'), what='the first frame')

    def frames(self):
        return int(self.js('return Number(document.body.dataset.frames || 0)'))

    def settle(self, quiet=0.4, timeout=20):
        """Waits until no frame has been drawn for `quiet` seconds, or at most
        `timeout` (a text screen's cursor blinks for ever)."""
        end = time.time() + timeout
        last, since = self.frames(), time.time()
        while time.time() < end:
            time.sleep(0.05)
            now = self.frames()
            if now != last:
                last, since = now, time.time()
            elif time.time() - since >= quiet:
                return

    def frame(self):
        """(width, height, RGB bytes) of the frame the canvas shows."""
        b64, w, h = self.js('''
            var f = Module.zantor.frame();
            var d = f.getContext('2d').getImageData(0, 0, f.width, f.height).data;
            var rgb = new Uint8Array(f.width * f.height * 3);
            for (var i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i+1]; rgb[j++] = d[i+2]; }
            var s = '';
            for (var k = 0; k < rgb.length; k += 8192) s += String.fromCharCode.apply(null, rgb.subarray(k, k + 8192));
            return [btoa(s), f.width, f.height];''')
        return w, h, base64.b64decode(b64)

    def client_point(self, x, y):
        """A 320x200 screen point as the page position over the canvas."""
        r = self.js('var r = document.getElementById("screen").getBoundingClientRect();'
                    'return [r.left, r.top, r.width, r.height];')
        w, h = r[2], r[3]
        if w * 3 > h * 4:
            w = h * 4 / 3
        else:
            h = w * 3 / 4
        left, top = r[0] + (r[2] - w) / 2, r[1] + (r[3] - h) / 2
        return int(left + (x + 0.5) * w / 320), int(top + (y + 0.5) * h / 200)

    def click(self, x, y, button='left'):
        px, py = self.client_point(x, y)
        self.click_client(px, py, button)

    def click_client(self, px, py, button='left'):
        actions = ActionBuilder(self.d)
        actions.pointer_action.move_to_location(px, py)
        if button == 'left':
            actions.pointer_action.click()
        else:
            actions.pointer_action.context_click()
        actions.perform()

    def tap(self, x, y):
        """A touch tap, as a tablet gives it."""
        px, py = self.client_point(x, y)
        self.d.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': px, 'y': py}]})
        self.d.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def tap_client(self, px, py):
        self.d.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': px, 'y': py}]})
        self.d.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def rect(self, selector):
        """[left, top, width, height] of the first element `selector` finds."""
        return self.js('var r = document.querySelector(arguments[0]).getBoundingClientRect();'
                       'return [r.left, r.top, r.width, r.height];', selector)

    def tap_element(self, selector):
        """A touch tap on the middle of an element of the page."""
        r = self.rect(selector)
        self.tap_client(int(r[0] + r[2] / 2), int(r[1] + r[3] / 2))

    def keys(self, *keys):
        ActionChains(self.d).send_keys(*keys).perform()
