#!/usr/bin/python3
"""The browser build's costs, side by side with their goals:

  web_bench.py SITE_DIR

- transfer size: what the page fetches (wasm, JavaScript, data, the page),
  each gzip-compressed as a web server sends it (goal: under 1.5 MB);
- page load to the main menu: from navigation start to the first frame the
  game draws, over five fresh loads (goal: under 1 s);
- the tab's CPU while the main menu waits: DevTools Performance.getMetrics
  TaskDuration over 10 s, as a share of one core (goal: under 2%);
- the CPU of dissolves one after another (the main menu's help shown and
  left, F1 then Down twice; the main menu comes back in a 0.35 s dissolve,
  one every half second), 10 s: the tab's
  TaskDuration, and the whole browser's processes (renderer, GPU process,
  browser) as the kernel counts them, each as a share of one core;
- the same while the pointer goes round over the main menu (a move every
  20 ms, each a small change);
- putImageData in Chromium, the changed rectangles one call each against
  one call for the changed rows' span, for the changes the page presents
  (microseconds a frame, the canvas flushed each time).
"""
import contextlib
import gzip
import math
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'tests', 'web'))
import browser  # noqa: E402


def transfer_sizes(site):
    sizes = {}
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if os.path.isfile(path):
            with open(path, 'rb') as f:
                data = f.read()
            sizes[name] = (len(data), len(gzip.compress(data, 9)))
    return sizes


def load_times(url, runs=5):
    times = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as profile, browser.browser(profile) as driver:
            page = browser.Page(driver)
            driver.get(url + 'index.html')
            page.started()
            times.append(driver.execute_script('return Number(document.body.dataset.firstFrameMs)'))
    return times


@contextlib.contextmanager
def settled_page(url):
    """The page in a fresh browser, started and settled, with Chromium's
    performance metrics on: (page, driver)."""
    with tempfile.TemporaryDirectory() as profile, browser.browser(profile) as driver:
        page = browser.Page(driver)
        driver.get(url + 'index.html')
        page.started()
        page.settle()
        driver.execute_cdp_cmd('Performance.enable', {})
        yield page, driver


def task_seconds(driver):
    """The tab's CPU seconds so far (Chromium's TaskDuration)."""
    metrics = driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
    return {m['name']: m['value'] for m in metrics}['TaskDuration']


def idle_cpu(url, seconds=10):
    with settled_page(url) as (page, driver):
        before, start = task_seconds(driver), time.monotonic()
        time.sleep(seconds)
        after, end = task_seconds(driver), time.monotonic()
        return (after - before) / (end - start)


def browser_cpu_seconds(driver):
    """User and system CPU seconds of the browser and every process under
    it (the renderer and the GPU process draw the page), from /proc."""
    root = driver.service.process.pid
    children = {}
    for pid in os.listdir('/proc'):
        if not pid.isdigit():
            continue
        try:
            with open('/proc/%s/stat' % pid) as f:
                fields = f.read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append((int(pid), int(fields[11]) + int(fields[12])))
    total, todo = 0, [root]
    while todo:
        for pid, ticks in children.get(todo.pop(), []):
            total += ticks
            todo.append(pid)
    return total / os.sysconf('SC_CLK_TCK')


def effect_cpu(url, act, seconds=10):
    """The tab's and the whole browser's CPU (shares of a core) and the
    frames a second while `act(page, driver)` is called for `seconds`."""
    with settled_page(url) as (page, driver):
        before, cpu, frames, start = task_seconds(driver), browser_cpu_seconds(driver), page.frames(), time.monotonic()
        n = 0
        while time.monotonic() - start < seconds:
            act(page, driver, n)
            n += 1
        end = time.monotonic()
        tab, whole = (task_seconds(driver) - before) / (end - start), (browser_cpu_seconds(driver) - cpu) / (end - start)
        return tab, whole, (page.frames() - frames) / (end - start)


def dissolve(page, driver, n):
    from selenium.webdriver.common.keys import Keys
    for key, wait in ((Keys.F1, 0.05), (Keys.ARROW_DOWN, 0.05), (Keys.ARROW_DOWN, 0.4)):
        page.keys(key)
        time.sleep(wait)


def pointer_round(page, driver, n):
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    angle = n * 0.05
    actions = ActionBuilder(driver, duration=0)
    actions.pointer_action.move_to_location(*page.client_point(int(160 + 120 * math.cos(angle)),
                                                              int(100 + 80 * math.sin(angle))))
    actions.perform()
    time.sleep(0.02)


# Each case: the frame's size, the rectangles one by one, and their rows'
# span (what the shown frame gives: a dissolve's 8-row bands of the same
# span come as one rectangle, a text screen's changed cells one a row).
PUT_CASES = [
    ('whole page (a dissolve\'s step, a fade)', 320, 200, [[0, 0, 320, 200]], [[0, 0, 320, 200]]),
    ('whole text screen', 720, 400, [[0, y, 720, 16] for y in range(0, 400, 16)], [[0, 0, 720, 400]]),
    ('pointer moved', 320, 200, [[100, 96, 20, 8], [110, 104, 22, 16]], [[0, 96, 320, 24]]),
    ('two far changes', 320, 200, [[10, 8, 60, 8], [200, 176, 60, 16]], [[0, 8, 320, 184]]),
    ('the cursor\'s cell', 720, 400, [[90, 160, 9, 16]], [[0, 160, 720, 16]]),
]
PUT_JS = '''
var w = arguments[0], h = arguments[1], rects = arguments[2], n = 400;
var c = document.createElement('canvas'); c.width = w; c.height = h;
var ctx = c.getContext('2d'), img = new ImageData(w, h);
for (var i = 0; i < img.data.length; ++i) img.data[i] = (i * 7) & 255;
var t0 = performance.now();
for (var k = 0; k < n; ++k) {
  img.data[(k * 4) % img.data.length] ^= 1;
  for (var i = 0; i < rects.length; ++i) ctx.putImageData(img, 0, 0, rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
  ctx.getImageData(0, 0, 1, 1);
}
return (performance.now() - t0) / n * 1000;
'''


def put_image_data():
    with tempfile.TemporaryDirectory() as profile, browser.browser(profile) as driver:
        driver.get('data:text/html,<p>putImageData</p>')
        return [(name, driver.execute_script(PUT_JS, w, h, rects), driver.execute_script(PUT_JS, w, h, span))
                for name, w, h, rects, span in PUT_CASES]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    sizes = transfer_sizes(site)
    total_raw = sum(raw for raw, _ in sizes.values())
    total_gz = sum(gz for _, gz in sizes.values())
    print('transfer size (gzip), goal < 1.5 MB:')
    for name, (raw, gz) in sizes.items():
        print('  %-14s %9d bytes, %9d gzip' % (name, raw, gz))
    print('  %-14s %9d bytes, %9d gzip = %.2f MB' % ('all', total_raw, total_gz, total_gz / 1e6))
    with browser.serve(site) as url:
        times = load_times(url)
        print('page load to the main menu, goal < 1000 ms: median %.0f ms (runs: %s)' %
              (statistics.median(times), ', '.join('%.0f' % t for t in times)))
        share = idle_cpu(url)
        print('tab CPU while the main menu waits (10 s), goal < 2%%: %.2f%% of a core' % (share * 100))
        for name, act in (('dissolves one after another', dissolve), ('the pointer going round', pointer_round)):
            tab, whole, fps = effect_cpu(url, act)
            print('%s (10 s): the tab %.1f%%, the whole browser %.1f%% of a core, %.0f frames a second' %
                  (name, tab * 100, whole * 100, fps))
    print('putImageData, the rectangles one by one against their rows\' span (us a frame):')
    for name, rects, span in put_image_data():
        print('  %-40s %6.1f against %6.1f' % (name, rects, span))


if __name__ == '__main__':
    main()
