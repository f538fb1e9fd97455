#!/usr/bin/env bash
# Sets up, builds and starts one program of the suite.
#   ./run.sh                 linalg in a fresh working copy of the bundled task files
#   ./run.sh PROGRAM [ARGS]  any program, in the current directory
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="$here/build"
"$here/scripts/setup.sh" "$build"

if (($# == 0)); then
  work="$here/work"
  rm -rf "$work"
  mkdir -p "$work"
  cp "$build"/samples/Zadanie* "$work"/
  cd "$work"
  echo "Working copy of the task files: $work" >&2
  exec "$build/bin/linalg"
fi

program=$1
shift
if [[ ! -x "$build/bin/$program" ]]; then
  echo "run.sh: no program '$program'; built programs:" >&2
  ls "$build/bin" >&2
  exit 2
fi
exec "$build/bin/$program" "$@"
