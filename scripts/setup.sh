#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Usage: scripts/setup.sh [--clang]
#   --clang adds Debian's Clang, for the build with it (scripts/build.sh --clang).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core fonts-wqy-microhei
  libepoxy-dev libegl-dev libegl1-mesa-dev libgl1-mesa-dri
)
for arg in "$@"; do
  case "$arg" in
    --clang) packages+=(clang) ;;
    *) echo "setup: unknown option $arg" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
