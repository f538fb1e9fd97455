#!/usr/bin/env bash
# Sets up, builds and starts one program of the suite.
#   ./run.sh                 linalg in work/, where the bundled task files that
#                            are missing are copied (answers and changed tasks stay)
#   ./run.sh PROGRAM [ARGS]  any program, in the current directory
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="$here/build"
"$here/scripts/setup.sh" "$build"

if (($# == 0)); then
  work="$here/work"
  mkdir -p "$work"
  # Only the task files that are missing: a student's answers (Alo*) and
  # tasks changed there are never touched.
  for task in "$build"/samples/Zadanie*; do
    [[ -e "$work/${task##*/}" ]] || cp "$task" "$work/"
  done
  cd "$work"
  echo "Working folder of the task files: $work" >&2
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
