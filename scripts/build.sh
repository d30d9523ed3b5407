#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize] [--tsan] [--clang] [--release]
#   plain build into build/, sanitized (address + undefined) build into build-asan/, ThreadSanitizer build of
#   the threaded test programs only into build-tsan/, a plain build with Debian's Clang into build-clang/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
type="RelWithDebInfo"
san="OFF"
tsan="OFF"
targets=()
compilers=()
setup=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir="$root/build-asan"; san="ON"; type="Debug" ;;
    --tsan) dir="$root/build-tsan"; tsan="ON"; targets=(--target tests_publisher tests_engine) ;;
    --clang)
      dir="$root/build-clang"; setup=(--clang)
      compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
      ;;
    --release) type="Release" ;;
    *) echo "build: unknown option $arg" >&2; exit 2 ;;
  esac
done
bash "$root/scripts/setup.sh" "${setup[@]}"
jobs="${BUILD_JOBS:-$(nproc)}"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DGAME_SANITIZE="$san" -DGAME_SANITIZE_THREAD="$tsan" \
  "${compilers[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" "${targets[@]}"
