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
  left, F1 then Down twice, each a 0.35 s dissolve), 10 s: the tab's
  TaskDuration, and the whole browser's processes (renderer, GPU process,
  browser) as the kernel counts them, each as a share of one core.
"""
import gzip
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


def idle_cpu(url, seconds=10):
    with tempfile.TemporaryDirectory() as profile, browser.browser(profile) as driver:
        page = browser.Page(driver)
        driver.get(url + 'index.html')
        page.started()
        page.settle()
        driver.execute_cdp_cmd('Performance.enable', {})

        def task_seconds():
            metrics = driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
            return {m['name']: m['value'] for m in metrics}['TaskDuration']

        before, start = task_seconds(), time.monotonic()
        time.sleep(seconds)
        after, end = task_seconds(), time.monotonic()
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


def dissolve_cpu(url, seconds=10):
    from selenium.webdriver.common.keys import Keys
    with tempfile.TemporaryDirectory() as profile, browser.browser(profile) as driver:
        page = browser.Page(driver)
        driver.get(url + 'index.html')
        page.started()
        page.settle()
        driver.execute_cdp_cmd('Performance.enable', {})

        def task_seconds():
            metrics = driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
            return {m['name']: m['value'] for m in metrics}['TaskDuration']

        before, cpu, frames, start = task_seconds(), browser_cpu_seconds(driver), page.frames(), time.monotonic()
        while time.monotonic() - start < seconds:
            for key in (Keys.F1, Keys.ARROW_DOWN, Keys.ARROW_DOWN):
                page.keys(key)
                time.sleep(0.4)
        end = time.monotonic()
        tab, whole = (task_seconds() - before) / (end - start), (browser_cpu_seconds(driver) - cpu) / (end - start)
        return tab, whole, (page.frames() - frames) / (end - start)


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
        tab, whole, fps = dissolve_cpu(url)
        print('dissolves one after another (10 s): the tab %.1f%%, the whole browser %.1f%% of a core, '
              '%.0f frames a second' % (tab * 100, whole * 100, fps))


if __name__ == '__main__':
    main()
