#!/usr/bin/env bash
# Sets up and builds the suite, then runs every test through ctest.
#   ./test.sh [BUILD_DIR [extra cmake arguments...]]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-"$here/build"}
shift || true
"$here/scripts/setup.sh" "$build" "$@"
cd "$build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
