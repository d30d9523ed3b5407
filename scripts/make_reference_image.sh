#!/usr/bin/env bash
# Draws the desktop drawing's reference picture (tests/sdl/data/reference_scene.png) again, offscreen on
# Mesa's software rasteriser, after an intended change to how things are drawn. Look at it before committing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$root/build}"
[ -f "$dir/CMakeCache.txt" ] || cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "${BUILD_JOBS:-4}" --target tests_sdl
GAME_WRITE_REFERENCE=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$dir/tests_sdl" --gtest_filter='GpuReferenceTest.*'
echo "reference: $root/tests/sdl/data/reference_scene.png"
