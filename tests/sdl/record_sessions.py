#!/usr/bin/env python3
"""Sessions played in the real window under Xvfb, with real X events from
xdotool, recorded (--record), then replayed on the headless PC (--play) in
a copy of the folder they started in. Each replay must give exactly the
recorded run's F12 shots (taken again at the polls where they were taken),
its sound log and its files' bytes, and end as it ended.

Before each step, and at each ('shot',), the window is shot with F12 until
the shot equals the headless run's of the same steps at that point (run
first, from the same folder): the game has answered every step before,
and takes the next one where the headless game took it.

    record_sessions.py ZANTOR_BIN SESSION      (SESSION: one of SESSIONS)

Runs itself under xvfb-run when there is no display."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Middles of the hot spots (src/shared/Layout.h), in 320x200 screen pixels.
MAIN_PLAY = (76, 57)
MAIN_EDIT_USER1 = (76, 132)
CONFIG_PLAY = (273, 61)
GRID = {'b': (16, 142), 'c': (33, 142)}
NEXT_PUZZLE_NO = (199, 93)
WORDS_ADD = (160, 58)
WORDS_FIX_EDIT = (160, 116)
WORDS_EXIT = (160, 174)

START_GAME = [('click', MAIN_PLAY), ('type', 'Ann'), ('key', 'Return'), ('click', CONFIG_PLAY)]

# What each session does; ('shot',) is F12. A session ends with the game
# leaving by itself (its exit code), or ('close',) or ('kill',).
SESSIONS = {
    # A whole game by the mouse: the letters from the grid, the next-puzzle
    # dialog's No, the score board.
    'mouse': START_GAME + [('shot',), ('click', GRID['b']), ('click', GRID['c']), ('shot',),
                           ('click', NEXT_PUZZLE_NO), ('shot',), ('key', 'x'), ('shot',), ('close',)],
    # One by the keyboard: a puzzle won, one lost, out through the menus.
    'keyboard': START_GAME + [('key', 'b'), ('key', 'c'), ('shot',), ('key', 'y'), ('type', 'dfghj'),
                              ('shot',), ('key', 'n'), ('shot',), ('key', 'x'), ('key', 'Escape'),
                              ('key', 'y'), ('exit', 0)],
    # The editor: a record added, the text-mode editor (its cursor blinks),
    # and out.
    'editor': [('click', MAIN_EDIT_USER1), ('click', WORDS_ADD), ('type', 'the quick fox'), ('key', 'Return'),
               ('type', 'an animal'), ('key', 'Return'), ('shot',), ('key', 'n'), ('click', WORDS_FIX_EDIT),
               ('shot',), ('key', 'Escape'), ('click', WORDS_EXIT), ('shot',), ('key', 'Escape'), ('key', 'y'),
               ('exit', 0)],
    # The window resized and made fullscreen in the middle of a game.
    'resize': START_GAME[:3] + [('resize', 900, 500), ('click', CONFIG_PLAY), ('shot',), ('key', 'F11'),
                                ('key', 'b'), ('shot',), ('key', 'F11'), ('key', 'c'), ('shot',), ('close',)],
    # Closed in the middle of a game: the close records it on the card;
    # then the recording as a demo in the window, alone and handed over
    # (HAND_OVER_S into the demo, well before its end: the pause holds it
    # open for a loaded machine).
    'close': START_GAME + [('pause', 1.5), ('key', 'b'), ('shot',), ('close',)],
    # Killed in the middle of a game: the replay goes up to the last input.
    'killed': START_GAME + [('key', 'b'), ('shot',), ('kill',)],
    # Ctrl+F12: the recording so far with its files, as one file in the
    # pictures folder, replayed in a folder holding only the libraries.
    'report': START_GAME + [('key', 'b'), ('shot',), ('report',), ('key', 'c'), ('kill',)],
}

# xdotool's key names the headless script's, where they differ.
HEADLESS_KEYS = {'Return': 'Enter', 'Escape': 'Esc'}
SETTLE_S = 10  # the longest a settle may take
STEP_S = 0.6  # for the game to take an input and draw its answer, where no settle can tell
HAND_OVER_S = 0.5


def fail(message):
    print('FAIL: ' + message)
    sys.exit(1)


def xdotool(args):
    """xdotool with `args`, again when the X server refused its connection
    (it does now and then when many connect at once)."""
    for _ in range(10):
        done = subprocess.run(['xdotool', *args], capture_output=True, text=True)
        if done.returncode == 0 or "Can't open display" not in done.stderr:
            break
        time.sleep(0.05)
    return done


def word_record(phrase, hint):
    """A word file's record, 162 bytes: the phrase as the game stores it
    (80 characters, blank-padded), then the hint (its length, zero-padded)."""
    return bytes([80]) + phrase.ljust(80).encode('ascii') + bytes([len(hint)]) + hint.encode('ascii').ljust(80, b'\0')


class Window:
    def __init__(self, pid):
        out = subprocess.run([sys.executable, str(Path(__file__).parent / 'checks' / 'window_of.py'), str(pid), '20'],
                             capture_output=True, text=True).stdout.split()
        if not out:
            fail('the window did not appear')
        self.id = out[0]
        xdotool(['windowfocus', self.id])

    def size(self):
        geometry = xdotool(['getwindowgeometry', '--shell', self.id]).stdout
        g = dict(line.split('=') for line in geometry.split())
        return int(g['WIDTH']), int(g['HEIGHT'])

    def point(self, x, y):
        """The window's point at the middle of screen pixel (x, y), through the letterbox."""
        w, h = self.size()
        pw, ph = (h * 4 // 3, h) if w * 3 > h * 4 else (w, w * 3 // 4)
        px, py = (w - pw) // 2, (h - ph) // 2
        return str(int(px + (x + 0.5) * pw / 320)), str(int(py + (y + 0.5) * ph / 200))


def settles(session):
    """The steps with a settle before each: [(step or None, settle number)]."""
    out = []
    for step in [None] + SESSIONS[session]:
        if step is not None and step[0] in ('close', 'kill', 'exit', 'report'):
            out.append((step, None))
        else:
            out.append((step, len([1 for _, n in out if n is not None]) + 1))
    return out


def headless_settles(session, zantor, work, start):
    """The shots of the steps' headless run at each settle, after time
    enough for every tune and fade (two seconds of the game's clock)."""
    folder = work / 'headless'
    shutil.copytree(start, folder)
    lines = []
    for step, settle in settles(session):
        if settle is not None:
            lines += ['wait 36', 'shot settle-%02d.png' % settle]
        kind = step[0] if step else None
        if kind == 'click':
            lines.append('click %d %d' % step[1])
        elif kind == 'key' and step[1] != 'F11':
            lines.append('key ' + HEADLESS_KEYS.get(step[1], step[1]))
        elif kind == 'type':
            lines.append('type ' + step[1])
    (work / 'headless.txt').write_text('\n'.join(lines) + '\n')
    env = dict(os.environ, ZANTOR_BACKEND='headless', ZANTOR_HOME=str(folder), ZANTOR_DATA=str(folder),
               XDG_CONFIG_HOME=str(work / 'headless-config'), ZANTOR_SCRIPT=str(work / 'headless.txt'))
    subprocess.run([str(zantor)], cwd=folder, env=env, capture_output=True, timeout=60)
    return folder


def play(session, zantor, work, folder, pictures, recording, sound, references):
    env = dict(os.environ, ZANTOR_HOME=str(folder), ZANTOR_DATA=str(folder), XDG_CONFIG_HOME=str(work / 'config'),
               XDG_PICTURES_DIR=str(pictures), SDL_AUDIODRIVER='dummy', ZANTOR_SOUNDLOG=str(sound))
    env.pop('ZANTOR_BACKEND', None)
    args = [str(zantor), '--record', str(recording), '--window', '640x480']
    with open(work / 'window.err', 'w') as err:
        program = subprocess.Popen(args, cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=err)
    window = Window(program.pid)
    # The desktop cursor where the main menu puts the game's pointer; after a
    # change of the window's size, back on the picture's point it was on.
    at = (160, 103)
    windowed = None
    fullscreen_seen = False
    xdotool(['mousemove', '--window', window.id, *window.point(*at)])
    compare = zantor.parent / 'tests' / 'png_compare'
    shots = 0
    report_shots = None

    def shoot():
        nonlocal shots
        xdotool(['key', 'F12'])
        shots += 1
        wanted = pictures / 'zantor' / ('zantor-%04d.png' % shots)
        for _ in range(250):
            if wanted.exists() and wanted.stat().st_size > 0:
                return wanted
            time.sleep(0.02)
        fail('F12 saved nothing')

    def settle_on(settle, step):
        """Shots until one equals the headless run's at settle `settle`, before `step`."""
        reference = references / ('settle-%02d.png' % settle)
        if not reference.exists():
            fail('the headless run of the steps took no %s' % reference.name)
        deadline = time.monotonic() + SETTLE_S
        diff = work / 'settle.diff.png'
        while True:
            shot = shoot()
            compared = subprocess.run([str(compare), str(shot), str(reference), str(diff)], capture_output=True,
                                      text=True)
            if compared.returncode == 0:
                return
            if time.monotonic() > deadline:
                keep = zantor.parent / 'screens'
                keep.mkdir(exist_ok=True)
                name = 'record-%s-settle-%02d' % (session, settle)
                shutil.copy(shot, keep / (name + '-window.png'))
                shutil.copy(reference, keep / (name + '-headless.png'))
                if diff.exists():
                    shutil.copy(diff, keep / (name + '.diff.png'))
                fail('before step %s the window does not show what the headless run does (%s); see %s' %
                     (step, compared.stdout.strip(), keep / name))
            time.sleep(0.03)

    for step, settle in settles(session):
        if settle is not None and fullscreen_seen:
            # Fullscreen moves the game's pointer under a cursor that
            # stays, where the headless one stays: a shot (the window has
            # taken every event before), then time to answer them.
            shoot()
            time.sleep(STEP_S)
        elif settle is not None:
            settle_on(settle, step)
        if step is None:
            continue
        kind = step[0]
        if kind == 'click':
            at = step[1]
            xdotool(['mousemove', '--window', window.id, *window.point(*at), 'click', '1'])
        elif kind == 'key' and step[1] == 'F11':
            # In fullscreen the window is the screen's size (no window
            # manager), and back as it was.
            full = tuple(int(n) for n in xdotool(['getdisplaygeometry']).stdout.split())
            was = window.size()
            windowed = windowed if was == full else was
            xdotool(['key', step[1]])
            for _ in range(250):
                if window.size() == (windowed if was == full else full):
                    break
                time.sleep(0.02)
            else:
                fail('F11 left the window %dx%d' % window.size())
            fullscreen_seen = True
        elif kind == 'key':
            xdotool(['key', step[1]])
        elif kind == 'type':
            xdotool(['type', step[1]])
        elif kind == 'resize':
            xdotool(['windowsize', '--sync', window.id, str(step[1]), str(step[2])])
            xdotool(['mousemove', '--window', window.id, *window.point(*at)])
        elif kind == 'pause':
            time.sleep(step[1])
        elif kind == 'report':
            xdotool(['key', 'ctrl+F12'])
            report_shots = shots
            wanted = pictures / 'zantor' / 'zantor-recording-0001.txt'
            for _ in range(250):
                if wanted.exists() and wanted.stat().st_size > 0:
                    break
                time.sleep(0.02)
            else:
                fail('Ctrl+F12 saved nothing')
        elif kind == 'close':
            program.send_signal(signal.SIGTERM)  # SDL turns it into the window's close
        elif kind == 'kill':
            program.send_signal(signal.SIGKILL)
        if kind in ('close', 'kill', 'exit'):
            break
    try:
        code = program.wait(timeout=15)
    except subprocess.TimeoutExpired:
        program.kill()
        fail('the window did not end:\n' + (work / 'window.err').read_text())
    return code, shots, report_shots


def demos(zantor, work, recording, played):
    """The recording played in the window as a demo, twice at once: alone it
    plays to its end (the close) and leaves the recorded run's files; with
    hand-over a key hands the game to the player, who goes on after the
    demo's end. (Each in a folder and with settings of its own; the key goes
    to the hand-over's window, which took the focus last.)"""
    def start(name, options):
        folder = work / name
        shutil.copytree(work / 'start', folder)
        env = dict(os.environ, ZANTOR_HOME=str(folder), ZANTOR_DATA=str(folder),
                   XDG_CONFIG_HOME=str(work / (name + '-config')), SDL_AUDIODRIVER='dummy')
        env.pop('ZANTOR_BACKEND', None)
        began = time.monotonic()
        program = subprocess.Popen([str(zantor), '--play', str(recording), '--window', '640x480', *options],
                                   cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        Window(program.pid)
        return folder, program, began

    length = recorded_s(recording)
    folder, alone, alone_began = start('demo', [])
    _, handed, handed_began = start('handed', ['--play-hand-over'])
    time.sleep(max(0.0, handed_began + HAND_OVER_S - time.monotonic()))
    xdotool(['key', 'b'])  # hands over; the key itself is the demo's
    try:
        code = alone.wait(timeout=30)
    except subprocess.TimeoutExpired:
        alone.kill()
        fail('the demo did not end by itself')
    if code != 0:
        fail('the demo ended with %d: %s' % (code, alone.stderr.read()))
    if time.monotonic() - alone_began < length:
        fail('the demo did not take the recorded run\'s time (%.2f s)' % length)
    if game_files(folder) != game_files(played):
        fail('the demo left other files than the recorded run')
    # Past the time the demo would have ended (its close) by a second.
    time.sleep(max(0.0, handed_began + length + 1 - time.monotonic()))
    if handed.poll() is not None:
        fail('the game handed over ended by itself (%s)' % handed.stderr.read())
    handed.send_signal(signal.SIGTERM)
    if handed.wait(timeout=15) != 0:
        fail('the game handed over did not close with 0')


def recorded_s(recording):
    """The recorded run's time, in seconds: its lines' times since the line before."""
    body = [line.split() for line in recording.read_text().splitlines() if line[:1].isdigit()]
    return sum(int(words[0]) for words in body if len(words) > 2 and words[1].isdigit()) / 1e6


def game_files(folder):
    return {p.name: p.read_bytes() for p in sorted(folder.iterdir())
            if p.suffix.upper() in ('.WRD', '.SCO') and p.is_file()}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SESSIONS:
        sys.exit('usage: record_sessions.py ZANTOR_BIN SESSION (one of %s)' % ', '.join(SESSIONS))
    if not os.environ.get('DISPLAY'):
        os.execvp('xvfb-run', ['xvfb-run', '-a', '-s', '-screen 0 1280x1024x24', sys.executable, *sys.argv])
    zantor, session = Path(sys.argv[1]).resolve(), sys.argv[2]
    data = zantor.parent / 'data'
    work = Path(tempfile.mkdtemp(prefix='zantor-record-'))
    try:
        start = work / 'start'
        start.mkdir()
        for library in ('PCXLIB2.FGI', 'FONTLIB2.FGI'):
            shutil.copy(data / library, start)
        # One phrase, so that the game is the same whatever the draw.
        (start / 'BASIC.WRD').write_bytes(word_record('bb cc', 'two pairs'))
        played, replayed = work / 'played', work / 'replayed'
        shutil.copytree(start, played)
        shutil.copytree(start, replayed)
        pictures = work / 'pictures'
        recording = work / 'session.txt'
        references = headless_settles(session, zantor, work, start)
        code, shots, report_shots = play(session, zantor, work, played, pictures, recording,
                                         work / 'window-sound.txt', references)
        expected = {'kill': 3}.get(SESSIONS[session][-1][0], code)
        if SESSIONS[session][-1][0] == 'exit' and code != SESSIONS[session][-1][1]:
            fail('the window ended with %d' % code)
        if session == 'report':
            # The report alone, in a folder with only the libraries.
            recording = pictures / 'zantor' / 'zantor-recording-0001.txt'
            (replayed / 'BASIC.WRD').unlink()
            shots = report_shots
        env = dict(os.environ, ZANTOR_BACKEND='headless', ZANTOR_HOME=str(replayed), ZANTOR_DATA=str(replayed),
                   XDG_CONFIG_HOME=str(work / 'config'), ZANTOR_PLAY=str(recording),
                   ZANTOR_SOUNDLOG=str(work / 'replay-sound.txt'))
        replay = subprocess.run([str(zantor)], cwd=replayed, env=env, capture_output=True, text=True, timeout=60)
        if replay.returncode != expected:
            fail('the replay ended with %d, the window with %d: %s' % (replay.returncode, code, replay.stderr))
        for n in range(1, shots + 1):
            name = 'zantor-%04d.png' % n
            window_shot, replay_shot = pictures / 'zantor' / name, replayed / name
            if not replay_shot.exists():
                fail('the replay took no ' + name)
            if window_shot.read_bytes() != replay_shot.read_bytes():
                keep = zantor.parent / 'screens'
                keep.mkdir(exist_ok=True)
                shutil.copy(window_shot, keep / ('record-%s-window-%s' % (session, name)))
                shutil.copy(replay_shot, keep / ('record-%s-replay-%s' % (session, name)))
                fail('%s differs from the window\'s (both kept in %s)' % (name, keep))
        # A killed window writes no sound log.
        killed = SESSIONS[session][-1][0] == 'kill'
        if not killed and (work / 'window-sound.txt').read_bytes() != (work / 'replay-sound.txt').read_bytes():
            fail('the sound logs differ')
        if session != 'report' and game_files(played) != game_files(replayed):
            fail('the files differ: %s / %s' % (sorted(game_files(played)), sorted(game_files(replayed))))
        if session == 'close':
            demos(zantor, work, recording, played)
            print('ok: close: played back as a demo in the window, and handed over')
        print('ok: %s: %d shots, sound log and files as in the window' % (session, shots))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
