#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each one for SECONDS (default 20) from its seeds and what earlier
# runs found. Fails when any target finds a crash, a leak, a sanitizer report,
# a hang or runaway memory; the input is kept under build-fuzz/fuzz-findings/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
shift || true
build="${K2_FUZZ_BUILD:-$here/build-fuzz}"
jobs="${K2_JOBS:-$(nproc)}"
cc=clang
cxx=clang++
command -v "$cxx" >/dev/null || { cc=clang-14; cxx=clang++-14; }
CC="$cc" CXX="$cxx" cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DK2_FUZZ=ON -DK2_TESTS=OFF \
  -DK2_SDL=OFF >/dev/null
cmake --build "$build" -j"$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  # Every target the build made (tests/fuzz/CMakeLists.txt lists them).
  for exe in "$build"/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] && targets+=("${exe##*/fuzz_}")
  done
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/fuzz-findings" "$build/fuzz-logs"
failed=0
total_runs=0
start=$(date +%s)
printf '%-18s %12s %8s  %s\n' target runs seconds result
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  mkdir -p "$corpus"
  log="$build/fuzz-logs/$t.log"
  t0=$(date +%s)
  status=0
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-findings/$t-" "$corpus" "$build/fuzz-seeds/$t" >"$log" 2>&1 || status=$?
  t1=$(date +%s)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  total_runs=$((total_runs + runs))
  result=ok
  if [ "$status" -ne 0 ]; then
    result="FINDING (exit $status, see $log)"
    failed=1
  fi
  printf '%-18s %12s %8s  %s\n' "$t" "$runs" "$((t1 - t0))" "$result"
done
printf '%-18s %12s %8s\n' "all ${#targets[@]}" "$total_runs" "$(($(date +%s) - start))"
if [ "$failed" -ne 0 ]; then
  for f in "$build"/fuzz-logs/*.log; do grep -l "ERROR: \|runtime error\|==ERROR" "$f" >/dev/null 2>&1 && tail -40 "$f"; done
  exit 1
fi
