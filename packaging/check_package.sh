#!/usr/bin/env bash
# The package check: builds the Debian package from a built build folder,
# unpacks it into a temporary folder and checks the installed tree: the
# programs answer --version from there, the samples, the designer plugin, the
# menu entries, the icons, the manual pages and the documentation are where
# they belong, and the installed linalg and blank run. Then the same for
# `cmake --install --prefix` into another folder.
#
#   check_package.sh BUILD_DIR VERSION PLUGIN_DIR PROGRAM... -- MENU_PROGRAM...
#
# PLUGIN_DIR is where the designer plugin is installed ("-" without Qt).
# Exit 77 (skipped) without cpack or dpkg-deb.
set -uo pipefail
build=$1
version=$2
plugin_dir=$3
shift 3
programs=()
while (($#)) && [[ $1 != -- ]]; do
  programs+=("$1")
  shift
done
shift || true
menu_programs=("$@")

for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
T() { tmux -u -L orv-package -f /dev/null "$@"; }
cleanup() {
  [[ -n ${TMUX_TMPDIR:-} ]] && T kill-server >/dev/null 2>&1
  # The server may still be removing its socket.
  rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; }
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# need TOOL PACKAGE: a tool the check cannot do without (scripts/packages.txt).
need() {
  command -v "$1" >/dev/null 2>&1 && return 0
  fail "$1 is missing (Debian package $2)"
  return 1
}

# --- the package ---------------------------------------------------------------------------
arch=$(dpkg --print-architecture)
deb=$work/out/orvandel_${version}_${arch}.deb
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  [[ ! -f $deb ]]; then
  cat "$work/cpack.log"
  echo "FAIL: cpack did not write $(basename "$deb")"
  ls "$work/out" 2>/dev/null
  exit 1
fi
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == orvandel ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Section) == math ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ -n $(field Description) ]] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# The names of the packages depended on, one a line.
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
has() { [[ " ${programs[*]} " == *" $1 "* ]]; }
expected=(libc6 libstdc++6)
has blank && expected+=(libncursesw6)  # the terminal backend
[[ $plugin_dir != - ]] && expected+=(libqt6widgets6)
for lib in "${expected[@]}"; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib"
done
grep -qE '^lib(a|ub|t|l|hwa)san' <<<"$names" && fail "Depends names a sanitizer library"

root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
# Only the GNU layout under /usr (and the designer's plugin folder).
stray=$(cd "$root" && find . -mindepth 2 -maxdepth 2 ! -path ./usr/bin ! -path ./usr/lib \
  ! -path ./usr/share | sort | tr '\n' ' ')
[[ -z $stray ]] || fail "files outside bin, lib and share: $stray"
found=$(grep -rlF "$build" "$root" | sed "s|^$root||" | tr '\n' ' ')
[[ -z $found ]] || fail "the build folder is named in $found"
# A library search path of a packaged program or library stays inside the package.
while read -r file; do
  runpath=$(readelf -d "$file" 2>/dev/null | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]/\2/p')
  [[ -z $runpath || $runpath == '$ORIGIN'/* ]] || fail "${file#"$root"} searches $runpath"
done < <(find "$root" -type f \( -perm -u+x -o -name '*.so' \))

# check_tree ROOT PREFIX WHAT: the installed tree ROOT/PREFIX.
check_tree() {
  local root=$1 prefix=$2 what=$3 p
  local bin=$root$prefix/bin share=$root$prefix/share
  for p in "${programs[@]}"; do
    if [[ ! -x $bin/$p ]]; then
      fail "$what: no program bin/$p"
      continue
    fi
    local answer
    answer=$(env -u LD_LIBRARY_PATH "$bin/$p" --version </dev/null 2>&1 | head -1)
    [[ $answer == "$p (Orvandel) $version" ]] || fail "$what: $p --version says '$answer'"
    # The libraries of the suite come from the tree itself.
    local ours
    ours=$(ldd "$bin/$p" | awk '/gridkit/ {print $3}')
    for lib in $ours; do
      [[ $lib == "$root$prefix"/* ]] || fail "$what: $p loads $lib"
    done
    [[ -f $share/man/man1/$p.1.gz ]] || fail "$what: no manual page $p(1)"
  done

  local samples=$share/orvandel/samples n
  for n in 1 2 3 4 5 6 7 8; do
    cmp -s "$samples/Zadanie$n" "$build/samples/Zadanie$n" || fail "$what: samples/Zadanie$n"
    [[ -f $samples/zadanie$n.txt ]] || fail "$what: samples/zadanie$n.txt"
  done
  local doc=$share/doc/orvandel
  for readme in README.md linalg/README.md samples/README.md; do
    [[ -f $doc/$readme ]] || fail "$what: no doc $readme"
  done
  if [[ $plugin_dir != - ]]; then
    [[ -f $root$plugin_dir/libgridkit.so ]] || fail "$what: no designer plugin in $plugin_dir"
    [[ -f $root$prefix/lib/libgridkit_widgets.so ]] || fail "$what: no lib/libgridkit_widgets.so"
  fi
}
check_tree "$root" /usr package

# Menu entries: valid, their program and icon in the package.
if need desktop-file-validate desktop-file-utils; then
  for p in "${menu_programs[@]}"; do
    entry=$root/usr/share/applications/orvandel-$p.desktop
    if [[ ! -f $entry ]]; then
      fail "no menu entry for $p"
      continue
    fi
    out=$(desktop-file-validate "$entry" 2>&1) || fail "orvandel-$p.desktop: $out"
    [[ -z $out ]] || fail "orvandel-$p.desktop: $out"
    grep -qE "^Exec=$p( |\$)" "$entry" || fail "orvandel-$p.desktop does not start $p"
    grep -q '^Name\[ru\]=' "$entry" || fail "orvandel-$p.desktop has no Russian name"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no icon $icon"
  done
fi

# Manual pages: they render without a warning, and name --version.
if need man man-db; then
  for p in "${programs[@]}"; do
    page=$root/usr/share/man/man1/$p.1.gz
    [[ -f $page ]] || continue
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err")
    [[ -s $work/man.err ]] && fail "man $p: $(cat "$work/man.err")"
    grep -q -- "--version" <<<"$text" || fail "man $p does not name --version"
  done
fi

# The installed blank without a terminal: nothing to clear, exit 0.
if has blank; then
  out=$(setsid "$root/usr/bin/blank" </dev/null 2>&1)
  rc=$?
  [[ $rc == 0 && -z $out ]] || fail "blank without a terminal: rc=$rc, output '$out'"
fi

# The installed linalg and blank in a terminal: linalg reads a bundled task
# from the current folder, blank clears the screen.
if command -v tmux >/dev/null 2>&1 && has linalg && has blank; then
  export TMUX_TMPDIR=$work
  screen() { T capture-pane -p -t "$1"; }
  # wait_for SESSION TEXT: until the session's screen shows TEXT (10 s at most).
  wait_for() {
    local i
    for ((i = 0; i < 200; i++)); do
      screen "$1" | grep -qF -- "$2" && return 0
      sleep 0.05
    done
    return 1
  }
  # start SESSION FOLDER COMMAND: a shell at 80x25 in FOLDER that runs COMMAND.
  start() {
    T new-session -d -s "$1" -x 80 -y 25 -c "$2" \
      "env PS1='$ ' LANG=C.UTF-8 HOME=$work XDG_CONFIG_HOME=$work/config bash --norc --noprofile -i" &&
      T send-keys -t "$1" -l "$3" && T send-keys -t "$1" Enter
  }
  mkdir "$work/tasks"
  cp "$root"/usr/share/orvandel/samples/Zadanie* "$work/tasks/"
  start linalg "$work/tasks" "$root/usr/bin/linalg --fast"
  start blank "$work" "printf 'left%s\\n' over; $root/usr/bin/blank; echo rc=\$?"
  if wait_for linalg "Номер Вашего задания ="; then
    T send-keys -t linalg -l 1
    wait_for linalg "Найдите ранг матрицы." || fail "the installed linalg did not show task 1"
  else
    fail "the installed linalg did not start"
  fi
  if wait_for blank "rc=0"; then
    screen blank | grep -qF leftover && fail "the installed blank did not clear the screen"
  else
    fail "the installed blank did not end"
  fi
fi

# --- cmake --install into a prefix of one's own -------------------------------------------
# DESTDIR keeps the designer plugin, whose folder is Qt's, inside the work folder.
if DESTDIR=$work/dest cmake --install "$build" --prefix /opt/orvandel >"$work/install.log" 2>&1; then
  check_tree "$work/dest" /opt/orvandel "cmake --install"
else
  cat "$work/install.log"
  fail "cmake --install --prefix /opt/orvandel"
fi

if ((failures)); then
  echo "$failures failures"
  exit 1
fi
echo "package check passed"
