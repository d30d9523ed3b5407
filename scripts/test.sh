#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
# Usage: scripts/test.sh [--sanitize] [--tsan] [--clang]
#   --clang builds with Debian's Clang (build-clang/) and runs the whole suite there.
#   --tsan builds the threaded test programs under ThreadSanitizer (build-tsan/) and runs only the tests that
#   use threads: the native bridge and SDK stand-ins, the advert layer, the analytics services and the
#   main-thread hand-over.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
filter=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir="$root/build-asan" ;;
    --clang) dir="$root/build-clang" ;;
    --tsan)
      dir="$root/build-tsan"
      filter=(-R '^(Analytics|ABGroups|Impression|LtvMilestone|VideoRevenue|Quill|FillHistory|AdsHandler|AdManager|MainThreadDispatcher|AgeSignals|RemoteConfig|NativeRegistry|MaxSdk|EventTest|MainThreadTest)')
      ;;
  esac
done
bash "$root/scripts/build.sh" "$@"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
# Mesa's own allocations (the offscreen OpenGL of the desktop tests) are not the project's leaks. GCC 12's
# leak checker crashes reading stale dynamic thread-local blocks once Mesa's libraries are loaded beside
# others that come and go, so thread-local storage is not scanned (the project keeps nothing there).
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan_mesa.supp:print_suppressions=0:use_tls=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "$dir" --output-on-failure -j "${TEST_JOBS:-$(nproc)}" "${filter[@]}"
