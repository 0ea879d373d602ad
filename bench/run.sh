#!/bin/sh
# Runs every benchmark script of this folder on one core and prints the CPU
# time of each screen's frames (median, p99, max).
#   bench/run.sh [BUILD_DIR] [CPU]    (defaults: build, 3)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
cpu=${2:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for script in "$here"/*.k2s; do
  echo "== $(basename "$script" .k2s)"
  taskset -c "$cpu" "$build/korrath2-headless" --root "$build" --script "$script" --out "$out" --bench
done
