"""The long sessions of the presented-pixel checks, one for the window
(tests/sdl/presented) and one for the browser's page (tests/web): the
reference screens' walks (tests/screens, written out by walk_scripts)
replayed step by step through the front end's real input, with steps of its
own between them: the pointer along every edge of the picture and just past
each, and in the middle of the second walk a resize and a fullscreen toggle.
After every step the front end checks what it really shows against a full
render of the PC's state, and a walk's shot of a screen the front end
reaches as the headless PC does against its reference picture.

A front end gives: start(name, files, script), stop(), key(name),
type(text), move(x, y), click(button), press(down, button), check(what)
(returns what check_reference takes), check_reference(name, shot),
beyond_edges() and resize_and_fullscreen(); frame_size is the size of the
frame it checked last.
"""
import os
import time

# The walks replayed, each its own start of the program (the others need
# screens a window or a page can't give: no mouse, no VGA, no library).
WALKS = ["main_menu", "main_help", "config_menu", "play", "word_menu", "play", "config_menu", "main_menu"]
# The keys the walks' scripts name; any other `key` word is typed.
KEY_NAMES = {"Esc", "Enter", "Backspace", "Tab", "Space", "Up", "Down", "Left", "Right", "PgUp", "PgDn", "Home", "End",
             "Insert", "Delete"} | {f"F{n}" for n in range(1, 11)}
# The walks' shots compared with their references too: those a front end
# reaches as the headless PC does, with no move of the pointer since a
# screen placed it (after the name menu, a text screen, the configure menu
# puts the pointer where its reference has it).
REFERENCE_SHOTS = {"main_menu.png", "config_menu.png"}
# Menus that put the pointer back in its place when a text screen gives way
# to them: they must show as their reference does (a window's text frame has
# another size and place than the menu's, and its host cursor must follow
# the game's pointer through the menu's).
AFTER_TEXT = {"word_menu": "word_menu.png"}
# The pointer along every edge of the 320x200 picture.
EDGE_POINTS = [pt for t in (0, 1, 80, 160, 240, 318, 319)
               for pt in ((t, 0), (t, 199), (0, t * 199 // 319), (319, t * 199 // 319))]
# A step's answer can take a dissolve (0.35 s) to show: checked a little
# after the step, while it may still be under way.
ANSWER_S = 0.1


class Failure(Exception):
    pass


def read_walk(walks, name):
    """A written-out walk: its files (name -> bytes), settings, read-only
    files and script lines."""
    folder = os.path.join(walks, name)
    files = {}
    for file in sorted(os.listdir(folder)):
        if file != "input.txt":
            with open(os.path.join(folder, file), "rb") as f:
                files[file] = f.read()
    env, read_only = {}, []
    with open(os.path.join(walks, name + ".env")) as f:
        for line in f.read().splitlines():
            if line.startswith("readonly "):
                read_only.append(line[9:])
            elif "=" in line:
                k, v = line.split("=", 1)
                env[k] = v
    with open(os.path.join(folder, "input.txt")) as f:
        script = [line for line in f.read().splitlines() if line and not line.startswith("#")]
    return files, env, read_only, script


class Session:
    steps = 0
    walk = ""
    frame_size = (320, 200)

    def edges(self):
        for x, y in EDGE_POINTS:
            self.move(x, y)
            self.check(f"pointer at {x},{y}")
        self.beyond_edges()

    def step(self, line):
        word, _, rest = line.partition(" ")
        if word == "key":
            if rest in KEY_NAMES:
                self.key(rest)
            else:
                self.type(rest)
        elif word == "type":
            self.type(rest)
        elif word in ("move", "click"):
            parts = rest.split()
            self.move(int(parts[0]), int(parts[1]))
            if word == "click":
                self.click("right" if parts[2:] == ["right"] else "left")
        elif word in ("down", "up"):
            self.press(word == "down", "right" if rest == "right" else "left")
        elif word == "wait":
            time.sleep(int(rest) / 18.2)
        elif word == "shot":
            shot = self.check(line)
            if rest in REFERENCE_SHOTS:
                self.check_reference(rest, shot)
            return
        elif word == "text":
            return
        time.sleep(ANSWER_S)
        was = self.frame_size
        shot = self.check(line)
        if was == (720, 400) and self.frame_size == (320, 200) and self.walk in AFTER_TEXT:
            self.check_reference(AFTER_TEXT[self.walk], shot)

    def replay(self, walks, name, index):
        """One walk from the program's start: the pointer along the edges in
        the middle of the first and at the end of each, the resize and the
        fullscreen toggle in the middle of the second."""
        self.walk = name
        files, env, read_only, script = read_walk(walks, name)
        self.start(name, files, env, read_only)
        self.frame_size = (320, 200)
        # The host pointer where the main menu puts the PC's.
        self.move(160, 103)
        self.check("the first screen")
        middle = len(script) // 2
        for n, line in enumerate(script):
            if n == middle and index == 0:
                self.edges()
            if n == middle and index == 1:
                self.resize_and_fullscreen()
            self.step(line)
        self.edges()
        self.stop()
