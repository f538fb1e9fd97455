#!/usr/bin/env bash
# Sets up, builds and starts one program of the suite.
#   ./run.sh                 linalg in work/, where the bundled task files that
#                            are missing are copied (answers and changed tasks stay)
#   ./run.sh PROGRAM [ARGS]  any program, in the current directory
#   ./run.sh web [PORT]      builds the site into build-web/site/ and serves it
#                            on http://127.0.0.1:PORT/ (8080)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="$here/build"

if [[ ${1:-} == web ]]; then
  port=${2:-8080}
  "$here/scripts/setup.sh" --web "$here/build-web" "$build"
  echo "The site: $here/build-web/site; open http://127.0.0.1:$port/ (Ctrl-C ends)" >&2
  exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$here/build-web/site"
fi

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
