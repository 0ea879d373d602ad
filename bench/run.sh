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
# A program folder of its own over the build's content, so that the players
# the scripts sign in never reach the build's own folders.
root="$out/root"
mkdir -p "$root/data/profiles" "$root/data/settings" "$root/data/scenarios"
for entry in "$build"/data/*; do
  case "$(basename "$entry")" in
    profiles | settings) ;;
    scenarios) cp "$entry"/*.dat "$root/data/scenarios/" 2>/dev/null || true ;;
    *) ln -s "$entry" "$root/data/$(basename "$entry")" ;;
  esac
done
for script in "$here"/*.k2s; do
  echo "== $(basename "$script" .k2s)"
  rm -f "$root"/data/profiles/* "$root"/data/settings/*
  taskset -c "$cpu" "$build/korrath2-headless" --root "$root" --script "$script" --out "$out" --bench
done
