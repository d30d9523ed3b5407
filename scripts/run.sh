#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to the game (see app/game.cpp); without --headless it
# opens the desktop window when a display exists and runs headless otherwise.
# Usage: scripts/run.sh [--headless] [--seconds N] [--data-dir DIR] [--screenshot FILE.png]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_JOBS="${BUILD_JOBS:-4}" bash "$root/scripts/build.sh"
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]-} " in
    *" --headless "*) ;;
    *) args=(--headless "${args[@]}") ;;
  esac
fi
exec "$root/build/game" "${args[@]}"
