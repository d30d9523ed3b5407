#!/usr/bin/env bash
# Sets up, builds and runs the game. Only the game is built (not the tests or the benchmarks); arguments go
# to the game (`bash scripts/run.sh --help` lists them). Without a display it runs headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
bash "$root/scripts/setup.sh"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The game library owns the name "game"; the executable's target is game_app (its file is build/game).
cmake --build "$dir" -j "${BUILD_JOBS:-4}" --target game_app
exec "$dir/game" "$@"
