#!/usr/bin/python3
"""The browser build's costs, side by side with their goals:

  web_bench.py SITE_DIR

- transfer size: what the page fetches (wasm, JavaScript, data, the page),
  each gzip-compressed as a web server sends it (goal: under 1.5 MB);
- page load to the main menu: from navigation start to the first frame the
  game draws, over five fresh loads (goal: under 1 s);
- the tab's CPU while the main menu waits: DevTools Performance.getMetrics
  TaskDuration over 10 s, as a share of one core (goal: under 2%).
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


if __name__ == '__main__':
    main()
