#!/usr/bin/env python3
"""What recording costs and how fast a recording replays.

    bench/record_bench.py ZANTOR_BIN [SECONDS]

1. The same minute of play (SECONDS, default 60) in the real window under
   Xvfb, driven by xdotool (a key every few seconds, the pointer moved about
   every half second), once with the recording off and once on, each run
   twice, in turn: the program's CPU time (user + system, from wait4) and
   the recording's bytes a minute, without the files (--record-files off).
2. That recording replayed on the headless PC: wall and CPU time, and what
   a 20-minute session of the same kind would take.
3. A 20-minute session made on the headless PC (a script whose waits add
   up to 20 virtual minutes, recorded) replayed: its wall time.

Runs itself under xvfb-run when there is no display."""

import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / 'tests' / 'sdl'))
import record_sessions as rs  # noqa: E402  (the window's helpers)


def window_minute(zantor, work, seconds, record):
    folder = work / ('rec' if record else 'plain')
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(work / 'start', folder)
    env = dict(os.environ, ZANTOR_HOME=str(folder), ZANTOR_DATA=str(folder), XDG_CONFIG_HOME=str(work / 'config'),
               XDG_PICTURES_DIR=str(work / 'pictures'), SDL_AUDIODRIVER='dummy')
    env.pop('ZANTOR_BACKEND', None)
    recording = work / 'minute.txt'
    args = [str(zantor), '--window', '640x480'] + (['--record', str(recording)] if record else [])
    program = subprocess.Popen(args, cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = rs.Window(program.pid)
    time.sleep(1.0)
    for kind, what in rs.START_GAME:
        if kind == 'click':
            subprocess.run(['xdotool', 'mousemove', '--window', window.id, *window.point(*what), 'click', '1'])
        elif kind == 'key':
            subprocess.run(['xdotool', 'key', what])
        else:
            subprocess.run(['xdotool', 'type', '--delay', '80', what])
        time.sleep(0.6)
    start = time.monotonic()
    n = 0
    keys = 'dfghjklmnpqrstvwxz'
    while time.monotonic() - start < seconds:
        x, y = 20 + (n * 37) % 280, 20 + (n * 23) % 160
        subprocess.run(['xdotool', 'mousemove', '--window', window.id, *window.point(x, y)])
        if n % 8 == 7:
            subprocess.run(['xdotool', 'key', keys[(n // 8) % len(keys)]])
        n += 1
        time.sleep(0.5)
    program.terminate()
    _, status, usage = os.wait4(program.pid, 0)
    return usage.ru_utime + usage.ru_stime, recording


def replay(zantor, work, recording, folder_name):
    folder = work / folder_name
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(work / 'start', folder)
    env = dict(os.environ, ZANTOR_BACKEND='headless', ZANTOR_HOME=str(folder), ZANTOR_DATA=str(folder),
               XDG_CONFIG_HOME=str(work / 'config'), ZANTOR_PLAY=str(recording))
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    done = subprocess.run([str(zantor)], cwd=folder, env=env, capture_output=True, text=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, done.returncode


def body_bytes(recording):
    text = recording.read_text()
    return sum(len(line) + 1 for line in text.split('\n')[:-1] if line[:1].isdigit())


def main():
    if not os.environ.get('DISPLAY'):
        os.execvp('xvfb-run', ['xvfb-run', '-a', '-s', '-screen 0 1280x1024x24', sys.executable, *sys.argv])
    zantor = Path(sys.argv[1]).resolve()
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
    work = Path(tempfile.mkdtemp(prefix='zantor-record-bench-'))
    try:
        start = work / 'start'
        start.mkdir()
        for library in ('PCXLIB2.FGI', 'FONTLIB2.FGI'):
            shutil.copy(zantor.parent / 'data' / library, start)
        (start / 'BASIC.WRD').write_bytes(rs.word_record('bb cc', 'two pairs'))
        print('Recording, %s, %d cores, load %s' % (time.strftime('%Y-%m-%d %H:%M'), os.cpu_count(),
                                                 ' '.join(open('/proc/loadavg').read().split()[:3])))
        cpu = {False: [], True: []}
        for record in (False, True, False, True):
            used, recording = window_minute(zantor, work, seconds, record)
            cpu[record].append(used)
        minutes = (seconds + 5) / 60.0  # the start of the game included
        print('window, %.0f s of play: CPU off %s s, on %s s' % (
            seconds + 5, ' '.join('%.3f' % c for c in cpu[False]), ' '.join('%.3f' % c for c in cpu[True])))
        size = body_bytes(recording)
        print('recording: %d bytes of lines (%.1f KB a minute), %d bytes with its header' % (
            size, size / 1024 / minutes, recording.stat().st_size))
        wall, used, code = replay(zantor, work, recording, 'replay')
        print('replayed headless: %.3f s wall, %.3f s CPU (exit %d); a 20-minute session of this kind: ~%.2f s' % (
            wall, used, code, wall * 20 / minutes))
        # Twenty virtual minutes on the headless PC, recorded, then replayed.
        script = work / 'long.txt'
        lines = ['click 76 57', 'type Ann', 'key Enter', 'click 273 61']
        for n in range(200):
            lines += ['wait 109', 'move %d %d' % (20 + n % 280, 20 + n % 160), 'key %s' % 'dfghjk'[n % 6]]
        script.write_text('\n'.join(lines) + '\n')
        long_rec = work / 'long-recording.txt'
        folder = work / 'long'
        shutil.copytree(start, folder)
        subprocess.run([str(zantor)], cwd=folder, capture_output=True,
                       env=dict(os.environ, ZANTOR_BACKEND='headless', ZANTOR_HOME=str(folder), ZANTOR_DATA=str(folder),
                                XDG_CONFIG_HOME=str(work / 'config'), ZANTOR_SCRIPT=str(script),
                                ZANTOR_RECORD=str(long_rec)))
        wall, used, code = replay(zantor, work, long_rec, 'long-replay')
        print('a 20-minute session made headless (%d lines): replayed in %.3f s wall, %.3f s CPU (exit %d)' % (
            sum(1 for line in long_rec.read_text().split('\n') if line[:1].isdigit()), wall, used, code))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
