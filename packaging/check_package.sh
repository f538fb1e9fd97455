#!/usr/bin/env bash
# The package check: builds the Debian package from a built build folder,
# runs lintian on it, unpacks it into a temporary folder and checks the
# installed tree: the programs answer --version, -h and an unknown option from
# there (in English and in Russian), the samples, the designer plugin, the
# shared library, the menu entries, the icons, the manual pages in both
# languages, the completion and the documentation are where they belong, and
# the installed linalg and blank run. Then the same for `cmake --install
# --prefix` into another folder, which must get every file of the install.
#
#   check_package.sh BUILD_DIR VERSION PLUGIN_DIR PROGRAM... -- MENU_PROGRAM...
#
# PLUGIN_DIR is where the designer plugin is installed, relative to the
# prefix ("-" without Qt). Exit 77 (skipped) without cpack or dpkg-deb.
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
for p in "${programs[@]}"; do
  grep -qw -- "$p" <<<"$(field Description)" || fail "the Description does not name $p"
done
depends=$(field Depends)
echo "Depends: $depends"
# The names of the packages depended on, one a line.
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
has() { [[ " ${programs[*]} " == *" $1 "* ]]; }
expected=(libc6 libstdc++6)
has blank && expected+=(libncursesw6)  # the terminal backend
has zadanie && expected+=(libxlsxwriter4)  # zadanie grade --xlsx
[[ $plugin_dir != - ]] && expected+=(libqt6widgets6)
for lib in "${expected[@]}"; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib"
done
grep -qE '^lib(a|ub|t|l|hwa)san' <<<"$names" && fail "Depends names a sanitizer library"

# The shared library is registered by the ldconfig trigger, not by scripts.
control=$work/control
dpkg-deb -e "$deb" "$control" || fail "dpkg-deb -e"
if [[ $plugin_dir != - ]]; then
  grep -qx "activate-noawait ldconfig" "$control/triggers" 2>/dev/null || fail "no ldconfig trigger"
  grep -q "^libgridkit_widgets 0 orvandel" "$control/shlibs" 2>/dev/null || fail "no shlibs entry"
fi
grep -ls ldconfig "$control"/post* && fail "a maintainer script calls ldconfig"

# lintian: no error and no warning (the overrides carry their reasons).
if need lintian lintian; then
  lintian --no-cfg --fail-on none "$deb" >"$work/lintian.log" 2>&1
  grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"
  grep -qE '^[EW]: ' "$work/lintian.log" || echo "lintian: no error, no warning"
fi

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
    [[ -f $share/man/ru/man1/$p.1.gz ]] || fail "$what: no Russian manual page $p(1)"
    [[ -f $share/bash-completion/completions/$p ]] || fail "$what: no completion for $p"
    [[ -f $share/locale/ru/LC_MESSAGES/orvandel.mo ]] || fail "$what: no Russian catalogue"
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
  [[ -f $doc/copyright && -f $doc/changelog.gz ]] || fail "$what: no copyright or changelog"
  if [[ $plugin_dir != - ]]; then
    [[ -f $root$prefix/$plugin_dir/libgridkit.so ]] || fail "$what: no designer plugin in $plugin_dir"
    local library=$root$prefix/lib/libgridkit_widgets.so.0
    if [[ -f $library ]]; then
      readelf -d "$library" | grep -qF '[libgridkit_widgets.so.0]' ||
        fail "$what: the SONAME of the widgets library is not libgridkit_widgets.so.0"
      [[ -L $library && -f $root$prefix/lib/libgridkit_widgets.so.$version ]] ||
        fail "$what: libgridkit_widgets.so.0 is not the link to its versioned file"
    else
      fail "$what: no lib/libgridkit_widgets.so.0"
    fi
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

# Manual pages in both languages: they render without a warning, name
# --version and have the sections people look for; man -L ru finds the
# Russian one.
if need man man-db; then
  for p in "${programs[@]}"; do
    for language in en ru; do
      page=$root/usr/share/man/man1/$p.1.gz
      sections=("EXIT STATUS" FILES ENVIRONMENT EXAMPLES "SEE ALSO")
      if [[ $language == ru ]]; then
        page=$root/usr/share/man/ru/man1/$p.1.gz
        sections=("КОД ЗАВЕРШЕНИЯ" ФАЙЛЫ ОКРУЖЕНИЕ ПРИМЕРЫ "СМ. ТАКЖЕ")
      fi
      [[ -f $page ]] || continue
      text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man.err")
      [[ -s $work/man.err ]] && fail "man $p ($language): $(cat "$work/man.err")"
      grep -q -- "--version" <<<"$text" || fail "man $p ($language) does not name --version"
      for section in "${sections[@]}"; do
        grep -qx "$section" <<<"$text" || fail "man $p ($language) has no $section"
      done
    done
    found=$(MANPATH=$root/usr/share/man man -L ru -w "$p" 2>/dev/null)
    [[ $found == "$root/usr/share/man/ru/man1/$p.1.gz" ]] || fail "man -L ru $p finds '$found'"
  done
  # The text-mode programs list their keys.
  for p in linalg systutor tabcalc students gcdarray faculty printfilter blank; do
    has "$p" || continue
    LC_ALL=C.UTF-8 man -l "$root/usr/share/man/man1/$p.1.gz" 2>/dev/null | grep -qx KEYS ||
      fail "man $p has no KEYS"
  done
fi

# The command line of every installed program: -h is --help, in English and
# in Russian, and an unknown option is refused with the usage line and 2.
for p in "${programs[@]}"; do
  run() { env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen "$@" </dev/null; }
  out=$(run LC_ALL=C.UTF-8 LANGUAGE= "$root/usr/bin/$p" -h 2>&1)
  [[ $? == 0 && $out == "Usage: $p"* ]] || fail "$p -h says '${out%%$'\n'*}'"
  out=$(run LC_ALL=C.UTF-8 LANGUAGE=ru "$root/usr/bin/$p" -h 2>&1)
  [[ $out == "Использование: $p"* ]] || fail "$p -h in Russian says '${out%%$'\n'*}'"
  out=$(run LC_ALL=C.UTF-8 LANGUAGE= "$root/usr/bin/$p" --no-such-option 2>&1 >/dev/null)
  rc=$?
  [[ $rc == 2 ]] || fail "$p --no-such-option ends with $rc"
  grep -q "Usage: $p" <<<"$out" || fail "$p --no-such-option does not show the usage: '$out'"
done

# Completion: bash-completion with the installed scripts completes options,
# zadanie's commands and kinds, and printfilter's switches.
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
  # complete WORDS...: what the completion offers for the last word.
  complete_words() {
    BASH_COMPLETION_USER_DIR=$work/no-completions \
      bash --norc --noprofile -c '
        . /usr/share/bash-completion/bash_completion
        . "$1/$2"
        shift 2
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        PATH=$0:$PATH _orvandel "${COMP_WORDS[0]}" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
        printf "%s\n" "${COMPREPLY[@]}"' \
      "$root/usr/bin" "$root/usr/share/bash-completion/completions" "$@" 2>&1
  }
  expect_completion() {
    local want=$1
    shift
    grep -qxF -- "$want" <<<"$(complete_words "$@")" || fail "completing '$*' does not offer $want"
  }
  has linalg && expect_completion --printer linalg linalg --pri
  has linalg && expect_completion --records linalg linalg --rec
  has systutor && expect_completion --hash-teacher-code systutor systutor --hash
  has printfilter && expect_completion /EPSON printfilter printfilter /E
  if has zadanie; then
    for command in make show check grade generate solve sheet; do
      expect_completion "$command" zadanie zadanie "${command:0:3}"
    done
    for kind in rank determinant inverse system orthogonal charpoly jordan eigenvectors; do
      expect_completion "$kind" zadanie zadanie generate "${kind:0:3}"
    done
    expect_completion --csv zadanie zadanie grade --
  fi
  for p in "${programs[@]}"; do
    expect_completion --version "$p" "$p" --vers
  done
else
  fail "bash-completion is not installed (Debian package bash-completion)"
fi

# The order of the settings, the weaker first: the user's settings file, then
# the command line (the room for records shows on linalg's screen).
if has linalg; then
  settings=$work/settings
  mkdir -p "$settings/config/orvandel" "$settings/tasks"
  cp "$root/usr/share/orvandel/samples/Zadanie1" "$settings/tasks/"
  # resource ARGS...: the "Ресурс = N" linalg shows for task 1.
  resource() {
    (cd "$settings/tasks" && env -u LD_LIBRARY_PATH HOME="$settings" \
      XDG_CONFIG_HOME="$settings/config" "$root/usr/bin/linalg" --keys 1 --screen-out - "$@" \
      </dev/null 2>&1 | grep -o 'Ресурс = [0-9]*')
  }
  [[ $(resource) == "Ресурс = 1000" ]] || fail "settings: by default linalg shows '$(resource)'"
  echo "records = 5" >"$settings/config/orvandel/linalg.conf"
  [[ $(resource) == "Ресурс = 5" ]] || fail "settings: the user's file gives '$(resource)'"
  [[ $(resource --records 9) == "Ресурс = 9" ]] ||
    fail "settings: the command line gives '$(resource --records 9)' over the user's file"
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
# Every file goes under the prefix, the designer plugin's too, and no file but
# the documentation names the default prefix /usr/local (the build folder
# stays in the debugging data of the unstripped programs).
prefix=$work/prefix
if cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  check_tree "" "$prefix" "cmake --install"
  outside=$(sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$work/install.log" | grep -v "^$prefix/")
  [[ -z $outside ]] && [[ -s $work/install.log ]] || fail "cmake --install wrote outside the prefix: $outside"
  found=$(grep -rlF --exclude-dir=doc /usr/local "$prefix" | sed "s|^$prefix||" | tr '\n' ' ')
  [[ -z $found ]] || fail "cmake --install: /usr/local is named in $found"
  if [[ $plugin_dir != - ]]; then
    runpath=$(readelf -d "$prefix/$plugin_dir/libgridkit.so" | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]/\2/p')
    [[ $runpath == '$ORIGIN'/* ]] || fail "cmake --install: the plugin searches '$runpath'"
  fi
else
  cat "$work/install.log"
  fail "cmake --install --prefix $prefix"
fi

if ((failures)); then
  echo "$failures failures"
  exit 1
fi
echo "package check passed"
