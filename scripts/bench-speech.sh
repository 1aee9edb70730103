#!/bin/sh
# The time from a key to its utterance reaching Speech Dispatcher, in the
# real window under Xvfb: the game with speech and the keyboard pointer on,
# a Speech Dispatcher of its own (a module that says nothing, a log that
# stamps every message it queues to the microsecond), the name menu reached
# by Tab and Space, then 30 letters typed by xdotool a quarter second apart.
# Each latency runs from just before xdotool sends the key to the stamp of
# the message it caused ("A" for a): X, SDL, the game's poll, the utterance
# built, libspeechd and the socket. Prints each figure and the median and
# the worst; written to bench-results/speech-<time>.txt.
#   scripts/bench-speech.sh        (runs itself under xvfb-run)
# Needs a built tree (make build), xvfb-run, xdotool and speech-dispatcher.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${ZANTOR_BUILD:-$root/build}"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
export SDL_AUDIODRIVER=dummy
mkdir -p "$root/bench-results"
out="$root/bench-results/speech-$(date +%Y%m%d-%H%M%S).txt"
work=$(mktemp -d)
speechd="" pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$speechd" ] && kill "$speechd" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
sd="$work/speechd"
mkdir -p "$sd/conf/modules" "$sd/log" "$work/game"
printf 'AddModule "quiet" "sd_generic" "quiet.conf"\nDefaultModule quiet\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n' \
  > "$sd/conf/speechd.conf"
printf 'GenericExecuteSynth "true"\nGenericCmdDependency "true"\nAddVoice "en" "MALE1" "x"\n' > "$sd/conf/modules/quiet.conf"
speech-dispatcher -s -t 0 -l 5 -L "$sd/log" -C "$sd/conf" -c unix_socket -S "$sd/sock" -P "$sd/pid" > "$sd/out.txt" 2>&1 &
speechd=$!
n=0
while [ ! -S "$sd/sock" ] && [ "$n" -lt 50 ]; do sleep 0.1; n=$((n + 1)); done
cp "$build/data/PCXLIB2.FGI" "$build/data/FONTLIB2.FGI" "$build/data/BASIC.WRD" "$work/game/"
(cd "$work/game" && SPEECHD_ADDRESS="unix_socket:$sd/sock" ZANTOR_HOME="$work/game" ZANTOR_DATA="$work/game" \
  XDG_CONFIG_HOME="$work" exec "$build/zantor" --speech --keyboard-pointer > "$work/out.txt" 2>&1) &
pid=$!
wid=$(timeout 15 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^ZANTOR' | head -n 1)
xdotool windowfocus "$wid"
sleep 1
xdotool key Tab
sleep 0.3
xdotool key space
sleep 1
: > "$work/sent.txt"
for k in a b c d e f g h i j a b c d e f g h i j a b c d e f g h i j; do
  # The name field takes ten: each key past them says nothing, so erase.
  date +%s%N >> "$work/sent.txt"
  xdotool key "$k"
  sleep 0.25
  xdotool key BackSpace
  sleep 0.25
done
sleep 0.5
kill "$pid"
pid=""
# The stamps of the one-letter messages: seconds and microseconds.
sed -n 's/^\[\(.*\) : \([0-9]*\)\] speechd:.*Queueing message |[A-J]| with priority.*/\1|\2/p' \
  "$sd/log/speech-dispatcher.log" | while IFS='|' read -r when us; do
  echo "$(date -d "$when" +%s)$(printf '%06d' "$us")"
done > "$work/said.txt"
{
  echo "Key to Speech Dispatcher, $(date), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  paste "$work/sent.txt" "$work/said.txt" | awk '
    NF == 2 { ms = ($2 - $1 / 1000) / 1000; print sprintf("%.2f ms", ms); v[n++] = ms }
    END {
      if (n == 0) { print "no utterance reached Speech Dispatcher"; exit 1 }
      for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      printf "%d keys: median %.2f ms, worst %.2f ms\n", n, v[int(n / 2)], v[n - 1]
    }'
} | tee "$out"
echo "Written to $out"
