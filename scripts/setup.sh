#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds the suite.
# Usage: scripts/setup.sh [BUILD_DIR] [extra cmake arguments...]
#        scripts/setup.sh --web [WEB_BUILD_DIR [NATIVE_BUILD_DIR]]
# The second form builds the site (WEB_BUILD_DIR, default build-web, with
# the emscripten toolchain) and, in NATIVE_BUILD_DIR (default build), the
# native programs its tests compare with and the task files it bundles.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
web=false
if [[ ${1:-} == --web ]]; then
  web=true
  shift
  build=${1:-"$here/build-web"}
  native=${2:-"$here/build"}
  set --
else
  build=${1:-"$here/build"}
  shift || true
fi

# A line "PACKAGE | COMMAND" is satisfied by COMMAND on PATH too (npm comes
# with some builds of node that are not Debian's).
missing=()
while read -r line; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  pkg=${line%%|*}
  pkg=${pkg//[[:space:]]/}
  if [[ $line == *"|"* ]] && command -v "$(echo "${line#*|}" | tr -d '[:space:]')" >/dev/null; then
    continue
  fi
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < "$here/scripts/packages.txt"

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  else
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

if $web; then
  if [[ ! -f "$native/build.ninja" ]]; then
    cmake -S "$here" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
  fi
  cmake --build "$native" --parallel "$(nproc)" --target linalg_samples linalg systutor tabcalc \
    students gcdarray faculty zadanie >&2
  if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$here/cmake/web-toolchain.cmake" -DORV_WEB_SAMPLES="$native/samples" >&2
  fi
  cmake --build "$build" --parallel "$(nproc)" >&2
  exit 0
fi

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >&2
fi
cmake --build "$build" --parallel "$(nproc)" >&2
