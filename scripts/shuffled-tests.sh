#!/bin/sh
# The in-process test programs once more, each in one process with its
# tests in a shuffled order, so a test that leans on state an earlier one
# left behind fails. The seed is fixed and printed: rerun a failure with
#   build/tests/unit_tests --gtest_shuffle --gtest_random_seed=SEED
#   scripts/shuffled-tests.sh [BUILD_DIR] [SEED]
set -eu
build=${1:-build}
seed=${2:-${ZANTOR_SHUFFLE_SEED:-2026}}
status=0
for t in unit_tests sdl_tests; do
  bin="$build/tests/$t"
  [ -x "$bin" ] || continue
  echo "$t: shuffled with --gtest_random_seed=$seed"
  if ! "$bin" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1; then
    echo "$t: FAILED in shuffled order (seed $seed)"
    status=1
  fi
done
exit $status
