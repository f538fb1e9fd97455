#!/bin/sh
# clang_reads.sh CLANGXX -I... -I... SOURCE...: each source through clang's
# front end alone; fails on the first it cannot read (a crash included).
set -eu
clang=$1
include1=$2
include2=$3
shift 3
for source in "$@"; do
  "$clang" -std=c++20 -fsyntax-only "$include1" "$include2" "$source"
done
