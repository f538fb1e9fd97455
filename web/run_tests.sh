#!/usr/bin/env bash
# Runs the browser tests: the site of WEB_BUILD_DIR in Chromium against the
# native programs of NATIVE_BUILD_DIR (both built by scripts/setup.sh --web).
#   web/run_tests.sh [WEB_BUILD_DIR [NATIVE_BUILD_DIR [NAME_PART]]]
# Exit code 77 (skipped) when Chromium is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
web=$(cd "${1:-$here/build-web}" && pwd)
native=$(cd "${2:-$here/build}" && pwd)
cd "$web/npm/tests"
exec node browser_tests.mjs "$web/site" "$native/bin" "$native/samples" ${3:+"$3"}
