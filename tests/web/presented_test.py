#!/usr/bin/python3
"""What the browser's page really shows, checked after every step of long
sessions.

The page in headless Chromium, a fresh profile for each walk, driven through
the reference screens' walks (tests/support/presented_session.py, as the
window's check replays them) by real key and pointer events, with the
pointer along every edge of the picture and just past each, and in the
middle of the second walk a resize of the browser's window and the page's
fullscreen and back. After every step the frame the canvas is drawn from
(its getImageData) is compared with a full render of the PC's state as that
frame presents it (its dissolve's progress and blink phase), taken while
the game waits, once it has taken the page's events and presented what it
changed; a walk's shot of a screen the page reaches as the headless PC does
is also compared with its reference picture. The page presents only what
changed: a stale row, a pointer trail or a missed palette entry shows as a
difference there.

  presented_test.py SITE_DIR WALK_SCRIPTS_BIN SCREENS_DIR [WALK...]
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "support"))
import browser  # noqa: E402
import presented_session  # noqa: E402
from presented_session import Failure  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

KEYS = {"Esc": Keys.ESCAPE, "Enter": Keys.ENTER, "Backspace": Keys.BACKSPACE, "Tab": Keys.TAB, "Space": Keys.SPACE,
        "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN, "Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT,
        "PgUp": Keys.PAGE_UP, "PgDn": Keys.PAGE_DOWN, "Home": Keys.HOME, "End": Keys.END, "Insert": Keys.INSERT,
        "Delete": Keys.DELETE}
KEYS.update({f"F{n}": getattr(Keys, f"F{n}") for n in range(1, 11)})
# How long a step may keep the game busy (events not taken, or a change not
# yet presented) before it is checked, and how long in timed waits (a
# pause before the answer; an animation is checked as it goes after that).
BUSY_S = 5.0
TIMED_S = 1.0
REFERENCE_TRIES = 30

# The frame shown against the render, in the page: null while the game has
# events to take or a change to present, or is in a timed wait and
# arguments[0] (the step is new: it may be on its way to its answer); else the frame's size, and where
# it differs: `rows`, the frame rows that differ (-1: the sizes differ),
# `said`, "row@first column" of the first eight. When the frame is the
# render's, the page's canvas against the render drawn whole into one of
# its size as the page draws (`canvasRows`, `canvasSaid` in device
# pixels; `canvasShown`, `canvasWant`: both as PNG data when they differ).
CHECK = """
var z = Module.zantor, f = z && z.frame();
if (!f) return null;
var r = z.renderAsShown();
if (r.changed || r.queued || (r.timed && arguments[0])) return null;
var result = {width: f.width, height: f.height, rows: 0, said: '', canvasRows: 0};
if (f.width !== r.width || f.height !== r.height) {
  result.rows = -1;
  result.said = 'the frame shown is ' + f.width + 'x' + f.height + ', the render ' + r.width + 'x' + r.height;
  return result;
}
function differ(a, b, w, h) {
  var rows = 0, said = [];
  for (var y = 0, o = 0; y < h; ++y) {
    for (var x = 0; x < w; ++x, o += 4) {
      if (a[o] !== b[o] || a[o + 1] !== b[o + 1] || a[o + 2] !== b[o + 2]) {
        if (++rows <= 8) said.push(y + '@' + x);
        o += (w - x) * 4;
        break;
      }
    }
  }
  return [rows, said.join(' ')];
}
var d = differ(f.getContext('2d').getImageData(0, 0, f.width, f.height).data, r.rgba, f.width, f.height);
result.rows = d[0];
result.said = d[1];
if (result.rows) return result;
var render = document.createElement('canvas');
render.width = r.width;
render.height = r.height;
render.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(r.rgba), r.width, r.height), 0, 0);
var shown = Module.canvas, want = z.paintAfresh(render), cw = shown.width, ch = shown.height;
d = differ(shown.getContext('2d').getImageData(0, 0, cw, ch).data,
           want.getContext('2d').getImageData(0, 0, cw, ch).data, cw, ch);
result.canvasRows = d[0];
result.canvasSaid = d[1];
if (d[0]) {
  result.canvasShown = shown.toDataURL();
  result.canvasWant = want.toDataURL();
}
return result;
"""

# The render as RGB bytes, base64 (for the picture kept when a step fails).
RENDER_RGB = '''
var r = Module.zantor.renderAsShown(), rgb = new Uint8Array(r.width * r.height * 3);
for (var i = 0, j = 0; i < r.rgba.length; i += 4) { rgb[j++] = r.rgba[i]; rgb[j++] = r.rgba[i+1]; rgb[j++] = r.rgba[i+2]; }
var s = '';
for (var k = 0; k < rgb.length; k += 8192) s += String.fromCharCode.apply(null, rgb.subarray(k, k + 8192));
return [btoa(s), r.width, r.height];
'''

# The walk's files in the game folder, and no other word file or score card
# (the page's first start put the shipped ones there).
FILL_FOLDER = '''
var want = arguments[0];
FS.readdir('/zantor').forEach(function(n) {
  if (/[.](WRD|SCO)$/i.test(n) && !(n in want)) FS.unlink('/zantor/' + n);
});
for (var n in want) FS.writeFile('/zantor/' + n, new Uint8Array(want[n]));
'''


class PageSession(presented_session.Session):
    def __init__(self, url, screens, out):
        self.url, self.screens, self.out = url, screens, out
        self.driver = None
        self.at = (0, 0)

    # ---- the front end's part of presented_session.Session: the page's events

    def start(self, name, files, env, read_only):
        if env or read_only:
            raise Failure(f"walk {name}: the page can't start with settings or read-only files")
        self.profile = tempfile.TemporaryDirectory()
        self.browsing = browser.browser(self.profile.name)
        self.driver = self.browsing.__enter__()
        self.page = browser.Page(self.driver)
        self.driver.get(self.url + "index.html")
        self.page.started()
        self.page.settle(timeout=5)
        self.page.js(FILL_FOLDER, {n: list(data) for n, data in files.items()})

    def stop(self):
        self.browsing.__exit__(None, None, None)
        self.driver = None
        self.profile.cleanup()

    def key(self, name):
        self.page.keys(KEYS[name])

    def type(self, text):
        self.page.keys(text)

    def pointer(self, then=None, at=None):
        self.at = at or self.at
        actions = ActionBuilder(self.driver, duration=0)
        actions.pointer_action.move_to_location(*self.at)
        if then:
            then(actions.pointer_action)
        actions.perform()

    def move(self, x, y):
        self.pointer(at=self.page.client_point(x, y))

    def click(self, button):
        self.pointer(lambda p: p.click() if button == "left" else p.context_click())

    def press(self, down, button):
        code = 2 if button == "right" else 0
        self.pointer(lambda p: p.pointer_down(code) if down else p.pointer_up(code))

    def beyond_edges(self):
        # Just past each edge of the canvas (the page around it, where there
        # is page: not in fullscreen), and its first and last pixels.
        left, top, w, h = self.page.rect("#screen")
        width, height = self.page.js("return [innerWidth, innerHeight]")
        for x, y in ((left + w / 2, top - 3), (left - 3, top + h / 2), (left + w + 2, top + h / 2),
                     (left + w / 2, top + h + 3), (left, top), (left + w - 1, top + h - 1)):
            if not (0 <= x < width and 0 <= y < height):
                continue
            self.pointer(at=(int(x), int(y)))
            self.check(f"pointer at page point {int(x)},{int(y)}")

    def resize_and_fullscreen(self):
        # The browser's window made larger, then the page's fullscreen and
        # back, the pointer along the picture's edges at each size.
        self.driver.set_window_size(1400, 1150)
        time.sleep(0.3)
        self.check("the browser's window resized to 1400x1150")
        self.edges()
        self.driver.find_element("id", "fullscreen").click()
        self.page.wait_for(lambda: self.page.js("return !!document.fullscreenElement"), timeout=5,
                           what="the page's fullscreen")
        time.sleep(0.3)
        self.check("fullscreen")
        self.edges()
        self.page.js("document.exitFullscreen()")
        self.page.wait_for(lambda: self.page.js("return !document.fullscreenElement"), timeout=5,
                           what="the page's fullscreen left")
        time.sleep(0.3)
        self.check("fullscreen left")

    # The frame shown is what a full render of the PC's state shows.
    def check(self, what):
        self.steps += 1
        began = time.monotonic()
        end = began + BUSY_S
        while (result := self.page.js(CHECK, time.monotonic() - began < TIMED_S)) is None:
            if time.monotonic() > end:
                raise Failure(f"step {self.steps} ({what}) of walk {self.walk}: the game stayed busy for {BUSY_S} s")
            time.sleep(0.02)
        self.frame_size = (result["width"], result["height"])
        rows, said = result["rows"], result["said"]
        keep = os.path.join(self.out, f"presented_step{self.steps}")
        where = f"step {self.steps} ({what}) of walk {self.walk}"
        if rows:
            browser.write_png(keep + ".page.png", *self.page.frame())
            b64, rw, rh = self.page.js(RENDER_RGB)
            browser.write_png(keep + ".render.png", rw, rh, base64.b64decode(b64))
            raise Failure(f"{where}: the page's frame is not the PC's screen: "
                          f"{said if rows < 0 else f'{rows} frame rows differ (row@first column): {said}'}; "
                          f"see {keep}.page.png and {keep}.render.png")
        if result["canvasRows"]:
            for name in ("canvasShown", "canvasWant"):
                with open(f"{keep}.{name}.png", "wb") as f:
                    f.write(base64.b64decode(result[name].split(",", 1)[1]))
            raise Failure(f"{where}: the page's canvas is not its frame drawn afresh: {result['canvasRows']} device "
                          f"rows differ (row@first column): {result['canvasSaid']}; see {keep}.canvasShown.png and "
                          f"{keep}.canvasWant.png")
        return None

    # A walk's shot: the page's frame equals the headless reference.
    def check_reference(self, name, shot):
        want = browser.read_png(os.path.join(self.screens, name))
        for _ in range(REFERENCE_TRIES):
            got = self.page.frame()
            if got == want:
                return
            time.sleep(0.05)
            self.check(f"shot {name} again")
        keep = os.path.join(self.out, "presented_" + name)
        browser.write_png(keep, *got)
        raise Failure(f"step {self.steps} of walk {self.walk}: the page's {name} is not the reference; see {keep}")


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    site, walk_scripts, screens = (os.path.abspath(a) for a in sys.argv[1:4])
    out = os.path.join(os.path.dirname(site), "presented")
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="zantor-web-presented-")
    began = time.monotonic()
    session = None
    try:
        walks = os.path.join(work, "walks")
        subprocess.run([walk_scripts, walks], check=True)
        with browser.serve(site) as url:
            session = PageSession(url, screens, out)
            for index, name in enumerate(sys.argv[4:] or presented_session.WALKS):
                session.replay(walks, name, index)
    except Failure as e:
        print(f"FAIL: {e}")
        return 1
    finally:
        if session and session.driver:
            session.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{session.steps} steps in {time.monotonic() - began:.0f} s, the page showed the PC's screen after each")
    return 0


if __name__ == "__main__":
    sys.exit(main())
