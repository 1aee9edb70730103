#!/bin/sh
# `make serve-web` as a developer runs it: it says where to open the page
# and nothing else (no build chatter), then serves the page. CI runs it
# after the browser build; a build it still has to do is done silently.
#   scripts/serve-web-check.sh
set -eu
cd "$(dirname "$0")/.."
page() { python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:8080/index.html', timeout=2)" 2>/dev/null; }
if page; then
  echo "FAIL: something already serves on port 8080"
  exit 1
fi
out=$(mktemp)
trap 'kill -TERM -"$pid" 2>/dev/null || true; rm -f "$out"' EXIT
setsid make serve-web > "$out" 2>&1 &
pid=$!
n=0
until page; do
  n=$((n + 1))
  if [ $n -gt 1200 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: make serve-web did not serve the page:"
    cat "$out"
    exit 1
  fi
  sleep 0.5
done
# The server stopped (a job started in the background ignores SIGINT, so
# SIGTERM stands for the Ctrl+C here); make says so in one line.
server=$(ps -o pid=,comm= -g "$pid" | awk '$2 ~ /^python/ { print $1 }')
[ -n "$server" ] || { echo "FAIL: no server process"; exit 1; }
kill -TERM $server
wait "$pid" || true
# What it printed: where to open the page, the server's own line, the
# server's log of the one request, and make's word on the server stopped.
unexpected=$(grep -v -e '^Open http://127.0.0.1:8080/ in a browser (Ctrl+C stops the server)$' \
  -e '^Serving HTTP on 127.0.0.1 port 8080 ' -e '^127.0.0.1 - - \[.*\] "GET /index.html HTTP/1.1" 200 -$' \
  -e '^make: \*\*\* \[Makefile:[0-9]*: serve-web\] Terminated$' "$out" || true)
if [ -n "$unexpected" ] || ! grep -q '^Open http://127.0.0.1:8080/' "$out"; then
  echo "FAIL: make serve-web printed:"
  cat "$out"
  exit 1
fi
echo "ok: make serve-web says where to open the page and nothing more"
