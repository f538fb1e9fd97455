#!/usr/bin/env bash
# Builds one fuzz target under libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, in its own build folder) and runs it.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   scripts/fuzz.sh --list
# The run starts from every checked-in corpus (fuzz/corpus/*/) and keeps
# what it finds new in build-fuzz/corpus/TARGET; a crash or a broken check is
# written to build-fuzz/findings/TARGET/. The exit code is libFuzzer's: 0
# when the time ran out without a finding.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ORV_FUZZ_BUILD:-"$here/build-fuzz"}

usage() {
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...] | --list" >&2
  exit 2
}

# Configures the build folder once. Runs started side by side share it, so
# this and the build hold a lock on it: one at a time.
configure() {
  if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is missing (Debian packages clang and libclang-rt-dev, see scripts/packages.txt)" >&2
    exit 1
  fi
  mkdir -p "$build"
  exec 9>"$build/.build-lock"
  flock 9
  if [[ ! -f "$build/build.ninja" ]]; then
    CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DORV_FUZZ=ON -DORV_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >&2
  fi
}

[[ $# -ge 1 ]] || usage
if [[ $1 == --list ]]; then
  configure
  ninja -C "$build" -t targets all | sed -n 's/^fuzz_\([a-z_0-9]*\): phony$/\1/p' | grep -v -e "^replay_tests$" -e "_autogen" | sort -u
  exit 0
fi
[[ $# -ge 2 && $2 =~ ^[0-9]+$ ]] || usage
target=$1
seconds=$2
shift 2

configure
ninja -C "$build" "fuzz_$target" >&2
exec 9>&-

corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
seeds=()
for dir in "$here"/fuzz/corpus/*/; do
  seeds+=("$dir")
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
start=$(date +%s)
status=0
"$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$@" "$corpus" "${seeds[@]}" || status=$?
echo "fuzz.sh: $target ran $(($(date +%s) - start)) s, exit code $status;" \
  "findings: $(find "$findings" -type f | wc -l) in $findings" >&2
exit "$status"
