#!/usr/bin/env bash
# End-to-end test of both windowed programs on a real X desktop: their own
# Xvfb server with the openbox window manager, the windows driven with
# xdotool and read back with xprop.
#   desktop_e2e.sh TABULON FRACDESK
# - Neither window is offered maximise by the window manager; tabulon fills
#   the screen, frame included.
# - tabulon: a number file opened by typing its whole name and Enter; the very
#   next click (the save button) is not lost to a popup left behind, and the
#   table saved under a typed name holds what was opened; the open dialog then
#   offers the file written, and saving over it without the extension asks.
# - fracdesk opens wholly on the screen.
set -uo pipefail
tabulon=$1
fracdesk=$2
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/packages.txt)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# until COMMAND succeeds, at most SECONDS.
wait_until() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 10; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec 3<> >(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display <&3 || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$display
# The window manager is started again if it ends before it has taken the
# display (seen once on a loaded machine); a slow start is waited for.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
for attempt in 1 2 3; do
  openbox >>"$work/openbox.log" 2>&1 &
  wm=$!
  pids+=($wm)
  for ((i = 0; i < 300; i++)); do
    wm_ready 2>/dev/null && break 2
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" 2>/dev/null
  echo "openbox (attempt $attempt) did not take the display" >>"$work/openbox.log"
done
wm_ready 2>/dev/null || { echo "FAIL: openbox did not start"; cat "$work/openbox.log"; exit 1; }
export LANG=C.UTF-8 QT_QPA_PLATFORM=xcb

# window_of PID: the visible windows of a process, one id a line.
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
no_maximise() {
  local win=$1 name=$2 actions
  actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
  grep -q MOVE <<<"$actions" || fail "$name: the window manager has not framed it: $actions"
  grep -q MAXIMIZE <<<"$actions" && fail "$name: maximise is offered: $actions"
}

# ---------------------------------------------------------------- tabulon
cd "$work"
printf '3\r\n2\r\n-2147483648\r\n7\r\n\r\n\r\n\r\n\r\n' >data.num
"$tabulon" >"$work/tabulon.log" 2>&1 &
tab=$!
pids+=($tab)
wait_until 30 sh -c "xdotool search --onlyvisible --pid $tab | grep -q ." || fail "tabulon shows no window"
main=$(windows_of "$tab" | head -1)
no_maximise "$main" tabulon
sleep 0.5  # the window is fitted again once it is framed
frame=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //')  # left, right, top, bottom
IFS=', ' read -r fl fr ft fb <<<"$frame"
size=$(xwininfo -id "$main" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[[ "$size" == "$((1280 - fl - fr))x$((800 - ft - fb))" ]] ||
  fail "tabulon does not fill the screen: $size inside a frame of $frame"

# click_button X Y: a click at a point of the main window.
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; }
# dialog_up: a second window of tabulon (the file dialog) is shown.
dialog_up() { [[ $(windows_of "$tab" | wc -l) -ge 2 ]]; }
dialog_gone() { [[ $(windows_of "$tab" | wc -l) -eq 1 ]]; }

click 364 20  # "Открыть  данные"
wait_until 20 dialog_up || fail "the open dialog did not come up"
sleep 0.5
xdotool type --delay 20 "$work/data.num"
sleep 1  # the name-completion popup comes up
xdotool key Return
wait_until 20 dialog_gone || fail "after the open dialog $(windows_of "$tab" | wc -l) windows are shown"
sleep 0.3
click 364 52  # "Сохранить данные": the first click after the dialog
wait_until 20 dialog_up || fail "the first click after the open dialog was lost"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/out"
xdotool key Return
wait_until 20 test -f "$work/out.num" || fail "the table was not saved"
wait_until 20 dialog_gone || fail "the save dialog stayed"
expected=$(printf '3\r\n2\r\n-2147483648\r\n7\r\n\r\n\r\n\r\n\r\n')
[[ "$(cat "$work/out.num" 2>/dev/null)" == "$expected" ]] ||
  fail "out.num does not hold what was opened: $(od -c "$work/out.num" 2>&1 | head -5)"

# The open dialog offers the file the save wrote: Enter opens it, no error box.
click 364 20
wait_until 20 dialog_up || fail "the open dialog did not come up again"
sleep 0.5
xdotool key Return
wait_until 20 dialog_gone || fail "Enter on the offered name left $(windows_of "$tab" | wc -l) windows (an error box?)"
# Saving under the same name typed without its extension asks first; Esc keeps the file.
printf 'kept\r\n' >"$work/out.num"
sleep 0.3
click 364 52
wait_until 20 dialog_up || fail "the save dialog did not come up"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/out"
xdotool key Return
wait_until 20 sh -c "xdotool search --onlyvisible --pid $tab --name 'Подтверждение' | grep -q ." ||
  fail "replacing out.num asked nothing"
# Esc once the question has the focus (on a loaded machine it is shown a moment before).
question=$(xdotool search --onlyvisible --pid "$tab" --name 'Подтверждение' | head -1)
for _ in 1 2 3 4 5; do
  [[ -n "$question" ]] && timeout 2 xdotool windowactivate --sync "$question" 2>/dev/null
  xdotool key Escape
  wait_until 2 dialog_gone && break
done
dialog_gone || fail "the question stayed"
[[ "$(cat "$work/out.num")" == "$(printf 'kept\r\n')" ]] || fail "out.num was replaced without a yes"
kill "$tab" 2>/dev/null

# ---------------------------------------------------------------- fracdesk
"$fracdesk" >"$work/fracdesk.log" 2>&1 &
frac=$!
pids+=($frac)
wait_until 30 sh -c "xdotool search --onlyvisible --pid $frac | grep -q ." || fail "fracdesk shows no window"
fwin=$(windows_of "$frac" | head -1)
no_maximise "$fwin" fracdesk
read -r fx fy fw fh < <(xwininfo -id "$fwin" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
((fx >= 0 && fy >= 0 && fx + fw <= 1280 && fy + fh <= 800)) ||
  fail "fracdesk is not wholly on the screen: ${fw}x${fh} at $fx,$fy"
kill "$frac" 2>/dev/null

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "desktop end-to-end: all checks passed"
