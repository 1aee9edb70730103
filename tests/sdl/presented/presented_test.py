#!/usr/bin/env python3
"""What the window really shows, checked after every step of long sessions.

The real program in a window under its own Xvfb (--scale integer, so each
frame row is a block of whole window rows), driven through the reference
screens' walks (tests/screens, written out by walk_scripts) by real X events
from xdotool, with steps of the window's own between them: the pointer moved
along every edge of the picture, a resize and a fullscreen toggle. After
every step an F12 shot (a fresh full render of the PC's state) is compared
with the window's pixels in Xvfb's screen file (presented_compare); a shot
step of the walk is also compared with its reference picture. A stale row, a
pointer trail or a missed palette entry stays on the window while the
render moves on, so a step fails when the two still differ after the screen
has had time to settle.

  presented_test.py ZANTOR_BIN WALK_SCRIPTS_BIN PRESENTED_COMPARE_BIN PNG_COMPARE_BIN SCREENS_DIR [WALK...]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "support"))
import presented_session  # noqa: E402
from presented_session import Failure  # noqa: E402

KEYS = {"Esc": "Escape", "Enter": "Return", "Backspace": "BackSpace", "Tab": "Tab", "Space": "space",
        "Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right", "PgUp": "Prior", "PgDn": "Next",
        "Home": "Home", "End": "End", "Insert": "Insert", "Delete": "Delete"}
KEYS.update({f"F{n}": f"F{n}" for n in range(1, 11)})
SETTLE_TRIES = 30


class Session(presented_session.Session):
    def __init__(self, tools, screens, work):
        self.zantor, self.walk_scripts, self.compare, self.png_compare = tools
        self.screens = screens
        self.work = work
        self.shots = 0
        self.runs = 0
        self.proc = None

    def run(self, args, check=True):
        return subprocess.run([str(a) for a in args], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              check=check)

    def xdotool(self, *args):
        self.run(["xdotool", *[str(a) for a in args]])

    # The program's visible window (SDL sets _NET_WM_PID), once it is there.
    def window_of(self, proc):
        for _ in range(150):
            found = [word for word in self.run(["xdotool", "search", "--onlyvisible", "--pid", proc.pid, "--name",
                                                "^ZANTOR"], check=False).stdout.split() if word.isdigit()]
            if found:
                return found[0]
            if proc.poll() is not None:
                break
            time.sleep(0.1)
        raise Failure(f"walk {self.walk}: the program's window did not appear")

    def geometry(self):
        out = self.run(["xdotool", "getwindowgeometry", "--shell", self.wid]).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    # The window point at the middle of screen pixel (x, y) of the 320x200
    # screen, through the place --scale integer gives the mode last shot
    # (README; presented_compare says it the same way).
    def window_point(self, x, y):
        _, _, ww, wh = self.geometry()
        pw, ph = (wh * 4 // 3, wh) if ww * 3 > wh * 4 else (ww, ww * 3 // 4)
        sw, sh = self.frame_size
        k = ph // sh
        fw, fh = pw, ph
        if k >= 1 and (sh * k * 4 + 1) // 3 >= sw:
            fh = sh * k
            fw = min(pw, (fh * 4 + 1) // 3)
        fx = (ww - pw) // 2 + (pw - fw) // 2
        fy = (wh - ph) // 2 + (ph - fh) // 2
        return fx + int((x + 0.5) * fw / 320), fy + int((y + 0.5) * fh / 200)

    # The corner where the window says a shot was saved, over the picture
    # and never in it ("Screenshot saved: zantor-0001.png", 33 characters
    # of 8 pixels), in frame pixels: not compared.
    def notice_rect(self):
        if self.frame_size[1] >= 400:
            return 8, 8, 33 * 8 + 12, 16 + 12
        return 4, 4, 33 * 8 + 6, 8 + 6

    def next_shot(self):
        self.shots += 1
        return os.path.join(self.pics, "zantor", "zantor-%04d.png" % self.shots)

    def shoot(self):
        path = self.next_shot()
        self.xdotool("key", "F12")
        for _ in range(100):
            if os.path.exists(path) and os.path.getsize(path) > 0:
                # Written whole: the PNG's end chunk is there.
                with open(path, "rb") as f:
                    if f.read().endswith(b"IEND\xaeB`\x82"):
                        break
            time.sleep(0.02)
        else:
            raise Failure("F12 saved no screenshot")
        with open(path, "rb") as f:
            head = f.read(24)
        self.frame_size = (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"))
        return path

    # The window shows what a full render of the PC's state shows.
    def check(self, what):
        self.steps += 1
        said = ""
        for _ in range(SETTLE_TRIES):
            shot = self.shoot()
            x, y, w, h = self.geometry()
            r = self.run([self.compare, self.fb, shot, x, y, w, h, *self.notice_rect()], check=False)
            if r.returncode == 0:
                return shot
            if r.returncode != 1:
                raise Failure(f"step {self.steps} ({what}): {r.stdout.strip()}")
            said = r.stdout.strip()
            time.sleep(0.05)
        keep = os.path.join(self.out, f"presented_step{self.steps}.png")
        shutil.copy(shot, keep)
        shutil.copy(self.fb, os.path.join(self.out, f"presented_step{self.steps}.xwd"))
        raise Failure(f"step {self.steps} ({what}) of walk {self.walk}: the window does not show the PC's screen: "
                      f"{said}; the render is {keep}, the screen beside it")

    # A walk's shot: the window's render equals the headless reference.
    def check_reference(self, name, shot):
        reference = os.path.join(self.screens, name)
        for _ in range(SETTLE_TRIES):
            r = self.run([self.png_compare, shot, reference], check=False)
            if r.returncode == 0:
                return
            time.sleep(0.05)
            shot = self.check(f"shot {name} again")
        keep = os.path.join(self.out, "presented_" + name)
        shutil.copy(shot, keep)
        raise Failure(f"step {self.steps} of walk {self.walk}: the window's {name} is not the reference "
                      f"({r.stdout.strip()}); see {keep}")

    # The front end's part of presented_session.Session: X events.
    def key(self, name):
        self.xdotool("key", KEYS[name])

    def type(self, text):
        self.xdotool("type", "--delay", 30, text)

    def move(self, x, y):
        self.xdotool("mousemove", "--window", self.wid, *self.window_point(x, y))

    def click(self, button):
        self.xdotool("click", 3 if button == "right" else 1)

    def press(self, down, button):
        self.xdotool("mousedown" if down else "mouseup", 3 if button == "right" else 1)

    def beyond_edges(self):
        _, _, w, h = self.geometry()
        for x, y in ((w - 1, h - 1), (0, 0), (w // 2, h // 2)):
            self.xdotool("mousemove", "--window", self.wid, x, y)
            self.check(f"pointer at window point {x},{y}")

    def resize_and_fullscreen(self):
        # A resize, then fullscreen and back (no window manager: the window
        # itself must become the screen's size), the pointer along the
        # picture's edges at each size.
        self.xdotool("windowsize", self.wid, 1280, 960)
        time.sleep(0.3)
        self.check("resized to 1280x960")
        self.edges()
        self.xdotool("key", "F11")
        time.sleep(0.5)
        self.check("fullscreen")
        self.edges()
        self.xdotool("key", "F11")
        time.sleep(0.5)
        self.check("fullscreen left")

    def start(self, name, files, env, read_only):
        self.runs += 1
        game = os.path.join(self.work, f"game{self.runs}")
        os.makedirs(game)
        for file, data in files.items():
            with open(os.path.join(game, file), "wb") as f:
                f.write(data)
        for lib in ("PCXLIB2.FGI", "FONTLIB2.FGI"):
            shutil.copy(os.path.join(os.path.dirname(self.zantor), "data", lib), game)
        for file in read_only:
            os.chmod(os.path.join(game, file), 0o444)
        env = dict(self.env, ZANTOR_HOME=game, ZANTOR_DATA=game, ZANTOR_CLOCK="10:00:00.00", **env)
        log = open(os.path.join(self.work, f"walk{self.runs}.log"), "w")
        self.proc = subprocess.Popen([self.zantor, "--window", "1024x768", "--scale", "integer"], cwd=game,
                                     env=env, stdout=log, stderr=log)
        self.wid = self.window_of(self.proc)
        self.xdotool("windowfocus", self.wid)

    def stop(self):
        self.proc.kill()
        self.proc.wait()
        self.proc = None

    def main(self, walks):
        self.out = os.path.join(os.path.dirname(self.zantor), "screens")
        os.makedirs(self.out, exist_ok=True)
        self.walks = os.path.join(self.work, "walks")
        self.pics = os.path.join(self.work, "pics")
        fbdir = os.path.join(self.work, "fb")
        os.makedirs(fbdir)
        self.fb = os.path.join(fbdir, "Xvfb_screen0")
        # (The desktop's cursor, which shows over the picture beyond the
        # pointer's limits, is not drawn into the screen file.)
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24", "-fbdir", fbdir,
                                 "-nocursor", "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        display = os.read(read, 16).decode().strip()
        os.close(read)
        self.env = dict(os.environ, DISPLAY=":" + display, SDL_AUDIODRIVER="dummy",
                        XDG_CONFIG_HOME=os.path.join(self.work, "config"), XDG_PICTURES_DIR=self.pics)
        try:
            subprocess.run([self.walk_scripts, self.walks], check=True)
            for index, name in enumerate(walks):
                self.replay(self.walks, name, index)
        finally:
            if self.proc:
                self.proc.kill()
                self.proc.wait()
            xvfb.kill()
            xvfb.wait()
        print(f"{self.steps} steps, the window showed the PC's screen after each")


def main():
    if len(sys.argv) < 6:
        print(__doc__)
        return 2
    work = tempfile.mkdtemp(prefix="zantor-presented-")
    session = Session(sys.argv[1:5], sys.argv[5], work)
    try:
        session.main(sys.argv[6:] or presented_session.WALKS)
    except Failure as e:
        print(f"FAIL: {e}")
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
