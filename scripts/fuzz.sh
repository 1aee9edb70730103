#!/bin/sh
# Builds the libFuzzer targets (make fuzz) and runs each from its kept
# corpus in tests/fuzz/corpus/<target>/ for FUZZ_SECONDS (30), FUZZ_JOBS
# (up to 4) at a time. New inputs go to build-fuzz/corpus/, never into the
# repository. A crash fails the run; its input is copied into the target's
# corpus folder, to be committed with the fix as a regression case (every
# run starts by replaying the whole corpus).
#   scripts/fuzz.sh            fuzz every target
#   scripts/fuzz.sh --seed     remake the seed corpus from the build's writers
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = --seed ]; then
  cmake --build --preset default --target make_fuzz_corpus zantor_libraries >/dev/null
  build/tests/make_fuzz_corpus tests/fuzz/corpus build/data/FONTLIB2.FGI
  echo "seed corpus written to tests/fuzz/corpus"
  exit 0
fi
seconds=${FUZZ_SECONDS:-30}
cores=$(nproc 2>/dev/null || echo 2)
# Stop at the first report of any kind, whatever the build's own defaults.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1}"
jobs=${FUZZ_JOBS:-$((cores < 4 ? cores : 4))}
make fuzz JOBS="$jobs" >/dev/null
bin=build-fuzz/tests/fuzz
work=build-fuzz/corpus
mkdir -p "$work" build-fuzz/artifacts

run_one() {
  t=$1
  mkdir -p "$work/$t"
  # Quiet unless it fails: the log is printed then. A sanitizer report fails
  # the run even where the target went on and exited 0.
  if "$bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="build-fuzz/artifacts/$t-" "$work/$t" "tests/fuzz/corpus/$t" \
       > "build-fuzz/artifacts/$t.log" 2>&1 &&
     ! grep -qE 'runtime error:|(ERROR|WARNING): [A-Za-z]*Sanitizer' "build-fuzz/artifacts/$t.log"; then
    echo "$t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/artifacts/$t.log" | grep -o '[0-9]*$') runs in ${seconds}s, no crash"
  else
    cat "build-fuzz/artifacts/$t.log"
    for a in build-fuzz/artifacts/"$t"-*; do
      [ -f "$a" ] || continue
      cp "$a" "tests/fuzz/corpus/$t/"
      echo "$t: CRASH; its input is kept as tests/fuzz/corpus/$t/$(basename "$a") (commit it with the fix)"
    done
    return 1
  fi
}

status=0
targets=$(ls "$bin" | grep '^fuzz_' | grep -v '\.' || true)
[ -n "$targets" ] || { echo "no fuzz targets built"; exit 1; }
running=0
pids=""
for t in $targets; do
  [ -d "tests/fuzz/corpus/$t" ] || { echo "$t: no corpus in tests/fuzz/corpus/$t"; status=1; continue; }
  run_one "$t" &
  pids="$pids $!"
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    for p in $pids; do wait "$p" || status=1; done
    pids=""
    running=0
  fi
done
for p in $pids; do wait "$p" || status=1; done
exit $status
