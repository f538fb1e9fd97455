#!/usr/bin/env bash
# End-to-end test of the terminal backend: real binaries in a detached tmux
# session at 80x25, keys sent with send-keys, the screen read back with
# capture-pane.
#   tmux_e2e.sh TERMINAL_PROBE [BLANK]
# Exit 77 (skipped) when tmux is not installed.
set -uo pipefail
probe=$1
blank=${2:-}
command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }

socket="orv-terminal-$$-$RANDOM"
work=$(mktemp -d)
export TMUX_TMPDIR=$work  # the server's socket goes away with the folder
T() { tmux -u -L "$socket" -f /dev/null "$@"; }
cleanup() {
  T kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  screen
  echo "--------------"
  failures=$((failures + 1))
}
screen() { T capture-pane -p -t t; }
# wait_for TEXT [SECONDS]: until the screen shows TEXT.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  return 1
}
# wait_line TEXT [SECONDS]: until a line of the screen starts with TEXT, so
# that the echo of the typed command that prints TEXT does not count.
wait_line() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -q -- "^$text" && return 0
    sleep 0.05
  done
  return 1
}
# wait_gone TEXT [SECONDS]: until the screen no longer shows TEXT.
wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  return 1
}
# wait_failed: until a line "rc=N" with N > 0 shows: killed by SIGSEGV (139),
# or the exit status of a sanitizer's report in a sanitizer build.
wait_failed() {
  local i
  for ((i = 0; i < 200; i++)); do
    screen | grep -qE '^rc=[1-9]' && return 0
    sleep 0.05
  done
  return 1
}
run() {  # types a command line into the shell
  T send-keys -t t -l "$1"
  T send-keys -t t Enter
}

# In a sanitizer build the sanitizer's own SEGV handler would report the
# crash and exit without the program's handler ever running: leave faults to
# the program, whose handler gives the terminal back and dies of the signal.
san="handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"
asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$san"
ubsan_options="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}$san"
T new-session -d -s t -x 80 -y 25 "ulimit -c 0; env PS1='$ ' LANG=C.UTF-8 ASAN_OPTIONS='$asan_options' UBSAN_OPTIONS='$ubsan_options' bash --norc --noprofile -i" ||
  { echo "cannot start tmux"; exit 1; }
wait_for '$' || fail "no shell prompt"

# --- keys, glyphs, Esc and the terminal given back --------------------------------
run "clear; stty -g > $work/before; $probe; rc=\$?; stty -g > $work/after; echo rc=\$rc"
if wait_for "Проба терминала"; then
  s=$(screen)
  grep -qF "╔" <<<"$s" && grep -qF "╝" <<<"$s" || fail "no frame"
  grep -qF "Glyphs: ↕↑↓ Ёё№" <<<"$s" || fail "glyphs of codes 18, 24, 25 and Cyrillic"
  # xterm forms from tmux's own key table, then other terminals' forms raw.
  T send-keys -t t F1 Up Down Left Right M-x M-q
  T send-keys -t t -l "жЖ"
  T send-keys -t t BSpace C-c Tab Enter Home End PPage NPage IC DC F10
  T send-keys -t t -H 1b 5b 31 31 7e  # VT220 F1
  T send-keys -t t -H 1b 5b 5b 42     # linux console F2
  T send-keys -t t -H 1b 5b 31 3b 35 41  # Ctrl-Up
  T send-keys -t t -H 1b 5b 39 39 7e 78  # unknown sequence, then x
  T send-keys -t t -H 08 1b 31          # BS as ^H, Alt-1
  expected="0:59 0:72 0:80 0:75 0:77 0:45 0:16 166:0 134:0 8:0 3:0 9:0 13:0 0:71 0:79 0:73 0:81 0:82 0:83 0:68 0:59 0:60 0:72 120:0 8:0 0:120"
  wait_for "0:120" || fail "not every key arrived"
  got=$(screen | sed -n '8,19p' | tr -d '║' | tr -s ' ' | sed 's/^ //; s/ $//' | tr '\n' ' ' | sed 's/ *$//')
  [[ $got == "$expected" ]] || fail "key codes: got '$got', expected '$expected'"

  start=$(date +%s%N)
  T send-keys -t t Escape
  if wait_for "rc=0" 3; then
    elapsed=$((($(date +%s%N) - start) / 1000000))
    ((elapsed < 1000)) || fail "Esc took ${elapsed} ms"
  else
    fail "Esc did not end the probe"
  fi
  s=$(screen)
  grep -qF "terminal_probe: до свидания" <<<"$s" || fail "last words not left on the screen"
  grep -qF "Проба" <<<"$s" && fail "the probe's window is still on the screen"
  cmp -s "$work/before" "$work/after" || fail "terminal modes not restored"
  run "echo shell-is-back"
  wait_line "shell-is-back" || fail "shell prompt does not work after the probe"
else
  fail "probe did not start"
fi

# --- a terminal type with bce: blanks erased in their colour ---------------------------
# tmux's own type has no bce, so the blanks are written there; as an xterm the
# display erases them (ech, el, a clear in their background) instead.
run "clear; TERM=xterm-256color $probe; echo rc=\$?"
if wait_for "Проба терминала"; then
  s=$(screen)
  grep -qF "╔" <<<"$s" && grep -qF "╝" <<<"$s" || fail "no frame as an xterm"
  grep -qF "Glyphs: ↕↑↓ Ёё№" <<<"$s" || fail "glyphs as an xterm"
  T send-keys -t t F1
  wait_for "0:59" || fail "keys as an xterm"
  T send-keys -t t Escape
  wait_for "rc=0" || fail "probe as an xterm did not end"
else
  fail "probe did not start as an xterm"
fi

# --- a too small terminal ------------------------------------------------------------
run "clear; $probe; echo rc=\$?"
if wait_for "Проба терминала"; then
  T resize-window -t t -x 60 -y 20
  wait_for "Нужен терминал не меньше 80×25 (сейчас 60×20)" || fail "no size message"
  wait_for "Ctrl-C" || fail "size message does not say how to quit"
  T resize-window -t t -x 80 -y 25
  wait_for "Проба терминала" || fail "screen not back after resizing"
  T send-keys -t t F2
  wait_for "0:60" || fail "keys do not work after resizing"
  T send-keys -t t Escape
  wait_for "rc=0" || fail "probe did not end after resizing"
fi
# Started too small, left with Ctrl-C.
T resize-window -t t -x 70 -y 25
# The shell drops the rest of a command line whose program died of SIGINT,
# so the exit status is asked on the next line.
run "clear; stty -g > $work/before; $probe"
if wait_for "(сейчас 70×25)"; then
  T send-keys -t t C-c
  wait_gone "Нужен терминал" || fail "Ctrl-C does not end the program at the size message"
  sleep 0.1
  run "rc=\$?; stty -g > $work/after; echo rc=\$rc"
  wait_for "rc=130" || fail "Ctrl-C does not leave the size message"
  cmp -s "$work/before" "$work/after" || fail "terminal modes not restored after Ctrl-C"
else
  fail "no size message at start"
fi
T resize-window -t t -x 80 -y 25

# --- a signal gives the terminal back --------------------------------------------------
run "clear; stty -g > $work/before; $probe; rc=\$?; stty -g > $work/after; echo rc=\$rc"
if wait_for "pid="; then
  pid=$(screen | grep -o 'pid=[0-9]*' | head -1 | cut -d= -f2)
  kill -TERM "$pid"
  wait_for "rc=143" || fail "SIGTERM did not end the probe"
  cmp -s "$work/before" "$work/after" || fail "terminal modes not restored after SIGTERM"
  run "echo after-signal"
  wait_line "after-signal" || fail "shell prompt does not work after SIGTERM"
else
  fail "probe did not start for the signal test"
fi

# --- so does a crash ------------------------------------------------------------------------
run "clear; stty -g > $work/before; $probe; rc=\$?; stty -g > $work/after; echo rc=\$rc"
if wait_for "pid="; then
  pid=$(screen | grep -o 'pid=[0-9]*' | head -1 | cut -d= -f2)
  kill -SEGV "$pid"
  wait_failed || fail "SIGSEGV did not end the probe"
  cmp -s "$work/before" "$work/after" || fail "terminal modes not restored after SIGSEGV"
else
  fail "probe did not start for the crash test"
fi

run "clear; stty -g > $work/before; $probe --crash-on-bang; rc=\$?; stty -g > $work/after; echo rc=\$rc"
if wait_for "pid="; then
  T send-keys -t t -l "!"
  wait_failed || fail "the crash did not end the probe"
  cmp -s "$work/before" "$work/after" || fail "terminal modes not restored after a crash"
  run "echo after-crash"
  wait_line "after-crash" || fail "shell prompt does not work after a crash"
else
  fail "probe did not start for the crash test"
fi

# --- blank leaves a cleared screen --------------------------------------------------------
if [[ -n $blank && -x $blank ]]; then
  run "clear; printf 'left%s\n' over; $blank /x -- --y; echo rc=\$?"
  if wait_for "rc=0"; then
    screen | grep -qF "leftover" && fail "blank did not clear the screen"
    # The cursor was left at the top: the shell goes on from there.
    [[ $(screen | head -1) == "rc=0" ]] || fail "blank: the cursor is not where it was left"
  else
    fail "blank did not end"
  fi
fi

# --- last words stay, and the prompt starts on a line of its own ------------------------
gcdarray=${blank:+$(dirname "$blank")/gcdarray}
if [[ -n $gcdarray && -x $gcdarray ]]; then
  run "clear; $gcdarray --fast; echo rc=\$?"
  if wait_for "n="; then
    T send-keys -t t -l "2"
    T send-keys -t t Enter
    wait_for "chislo[1]=" || fail "gcdarray: no number asked"
    T send-keys -t t -l "12"
    T send-keys -t t Enter
    T send-keys -t t -l "18"
    T send-keys -t t Enter
    wait_for "Nod(12,18)=6" || fail "gcdarray: no result line"
    # Waiting for a key under --fast must not spin.
    pid=$(pgrep -n -f "^$gcdarray --fast") &&
      sleep 0.3 && ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat") &&
      sleep 1 && ticks2=$(awk '{print $14 + $15}' "/proc/$pid/stat") &&
      ((ticks2 - ticks > 20)) && fail "gcdarray spins while it waits for a key"
    T send-keys -t t -l "x"
    if wait_for "rc=0"; then
      s=$(screen)
      [[ $(sed -n 4p <<<"$s") == " Nod(12,18)=6" ]] || fail "gcdarray: last words not left"
      # n stays on line 5; the shell goes on below it.
      [[ $(sed -n 5p <<<"$s") == "  2" && $(sed -n 6p <<<"$s") == "rc=0" ]] ||
        fail "gcdarray: the prompt runs on from the last words"
    else
      fail "gcdarray did not end on a key"
    fi
  else
    fail "gcdarray did not start"
  fi
fi

# --- printfilter started in the background runs through, without Esc -------------------
printfilter=${blank:+$(dirname "$blank")/printfilter}
if [[ -n $printfilter && -x $printfilter ]]; then
  printf 'one\ntwo\n' >"$work/text"
  run "clear; $printfilter /O < $work/text > $work/printed & wait \$!; echo bg-rc=\$?"
  wait_line "bg-rc=" || fail "printfilter in the background did not end"
  screen | grep -qF "bg-rc=0" || fail "printfilter in the background was stopped or failed"
  [[ $(tr -d '\r' <"$work/printed") == $'one\ntwo\n\n\f' ]] || fail "printfilter in the background: wrong output"
  # The text typed on the terminal itself, ended with Ctrl-D.
  run "clear; $printfilter /O > $work/typed; echo typed-rc=\$?"
  sleep 0.3
  T send-keys -t t -l "typed line"
  T send-keys -t t Enter
  T send-keys -t t C-d
  wait_line "typed-rc=" || fail "printfilter reading the terminal did not end on Ctrl-D"
  screen | grep -qF "typed-rc=0" || fail "printfilter reading the terminal failed"
  [[ $(tr -d '\r' <"$work/typed") == $'typed line\n\n\f' ]] || fail "printfilter: the typed text was not read"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
