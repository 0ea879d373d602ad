#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer,
# UndefinedBehaviorSanitizer and warnings as errors, generates the content
# and runs the tests (the soak among them), then runs every fuzz target for
# a short while (docs/fuzzing.md).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh" test
cmake -S "$here" -B "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DK2_SANITIZE=ON -DK2_WERROR=ON
cmake --build "$here/build-test" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$here/build-test"
ctest --output-on-failure -j"$(nproc)" --timeout 900
"$here/scripts/fuzz.sh" "${K2_FUZZ_SECONDS:-20}"
