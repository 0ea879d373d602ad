#!/usr/bin/env bash
# Installs what is missing, builds the game and its content, and starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh" play
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DK2_TESTS=OFF
cmake --build "$here/build" -j"$(nproc)"
exec "$here/build/korrath2"
