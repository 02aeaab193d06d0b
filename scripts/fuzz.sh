#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the readers of outside input with libFuzzer, under the address and
# undefined-behaviour sanitizers: one target, or each in turn, for SECONDS each (ten
# minutes unless given).
#
#   scripts/fuzz.sh                      every target, ten minutes each
#   scripts/fuzz.sh csv_import 1800      one target, half an hour
#
# The targets are built with clang in build-fuzz/ (CREELWISE_FUZZ_BUILD names another
# folder). Each starts from its seed corpus in fuzz/corpus/ and from what earlier runs found
# (build-fuzz/corpus/, never committed). An input that crashes, hangs or leaks is written to
# tests/fuzz/TARGET/, where the test suite replays it on every run: fix the fault, keep the
# file. A log with the final figures is left in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh --fuzz

all=(csv_import report_layout search_criterion typed_text log_database picture gpx)
targets=("${all[@]}")
if [ $# -ge 1 ] && [ "$1" != all ]; then
  [[ " ${all[*]} " == *" $1 "* ]] || { echo "No fuzz target \"$1\"; the targets are: ${all[*]}" >&2; exit 2; }
  targets=("$1")
fi
seconds=${2:-600}
build=${CREELWISE_FUZZ_BUILD:-build-fuzz}

echo "Building the fuzz targets in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCREELWISE_FUZZ=ON \
  -DCREELWISE_TESTS=OFF -DCREELWISE_BENCHMARKS=OFF > /dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/logs"
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
status=0
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "tests/fuzz/$target"
  log="$build/logs/$target.log"
  echo "Fuzzing $target for $seconds s (log: $log)"
  # The first folder takes the new inputs; the seeds stay as they are.
  start=$(date +%s)
  # TIMEFORMAT: the CPU time the target had, which is what counts on a busy machine.
  if ! { TIMEFORMAT="cpu: %U s user, %S s system"; time "$build/fuzz/fuzz_$target" \
       "$build/corpus/$target" "fuzz/corpus/$target" \
       -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="tests/fuzz/$target/"; } > "$log" 2>&1; then
    echo "  FINDING: see $log and the new file in tests/fuzz/$target/"
    status=1
  fi
  # libFuzzer's last lines hold the figures: runs, coverage, corpus.
  grep -E '^(stat::|#[0-9]+.*DONE|cpu:)' "$log" | sed 's/^/  /' || true
  echo "  wall time $(( $(date +%s) - start )) s"
done
exit $status
