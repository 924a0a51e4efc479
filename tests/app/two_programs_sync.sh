#!/usr/bin/env bash
# Two copies of the program, each with a data folder of its own, and the local test backend: both
# sign in to one account at their account page (without a secret service a sign-in lasts for the
# session only, so each copy signs in during its own run), a form is saved in the first, and the
# second takes it in the cycle that the backend's hint starts. The windows are driven under a
# virtual X server through the mouse and the keyboard; what each program did is read from its log.
#   tests/app/two_programs_sync.sh PROGRAM BACKEND WORK_DIR
# Exits 77 (skipped) where Xvfb or xdotool is missing.
set -euo pipefail

program="$1"
backend="$2"
work="$3"
for tool in Xvfb xdotool; do
  command -v "$tool" > /dev/null || { echo "no $tool here: skipped"; exit 77; }
done

rm -rf "$work"
mkdir -p "$work"
pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null || true; done
}
trap stop_all EXIT

fail() {
  echo "FAILED: $*"
  for log in "$work"/*.log; do echo "--- $log (last lines)"; tail -n 25 "$log"; done
  exit 1
}

# Waits until the log has a line matching the pattern after its first `from` lines.
wait_for_log() {
  local log="$1" pattern="$2" from="$3" seconds="$4"
  local deadline=$((SECONDS + seconds))
  until tail -n +"$((from + 1))" "$log" 2> /dev/null | grep -q -E "$pattern"; do
    ((SECONDS < deadline)) || fail "$(basename "$log") never logged /$pattern/ within ${seconds}s"
    sleep 0.2
  done
}
lines_of() { wc -l < "$1"; }

# A display of its own: Xvfb names the first free one.
exec 5> "$work/display"
Xvfb -displayfd 5 -screen 0 1400x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb

"$backend" --port 0 --runtime-config "$work/backend.json" > "$work/backend.log" 2>&1 &
pids+=($!)
wait_for_log "$work/backend.log" "^Runtime configuration" 0 20

# Clicks at a point of the window, counted from its top left corner.
click() {
  local window="$1" x="$2" y="$3"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + x)) $((Y + y)) click 1
  sleep 0.5
}
type_text() { xdotool type --delay 10 "$1"; }

# Starts a copy of the program on a data folder of its own, walks its first-start steps and signs
# it in at the account page (creating the account on the first), answering the sign-in's question
# about the data already on the computer with "Sync to Account". Leaves the window's id in
# `window`.
window=""
start_signed_in() {
  local name="$1" button_x="$2"
  mkdir -p "$work/$name/config"
  SK_RUNTIME_CONFIG="$work/backend.json" XDG_DATA_HOME="$work/$name" XDG_CONFIG_HOME="$work/$name/config" \
    "$program" > "$work/$name.log" 2>&1 &
  pids+=($!)
  local pid=$!
  wait_for_log "$work/$name.log" "Main: First window shown" 0 60
  window="$(xdotool search --sync --onlyvisible --pid "$pid" | tail -n 1)"
  xdotool windowraise "$window"
  # The three first-start steps (language, look, the example class), then the shell.
  for _ in 1 2 3; do click "$window" 950 765; sleep 0.7; done
  wait_for_log "$work/$name.log" "Main: First shell frame shown" 0 30
  click "$window" 34 30          # Account
  click "$window" 828 326        # Email
  type_text "guru@sekolah.test"
  click "$window" 828 389        # Password
  type_text "kata-laluan-1"
  click "$window" "$button_x" 438  # Create Account, or Sign In
  wait_for_log "$work/$name.log" "showing collision dialog" 0 30
  sleep 0.5
  click "$window" 630 358        # Sync to Account
  wait_for_log "$work/$name.log" "channel status=subscribed" 0 30
  wait_for_log "$work/$name.log" "runSyncCycle: pulled [0-9]+ mutations" 0 30
}

start_signed_in first 1015
first="$window"
start_signed_in second 604
second="$window"

# The form is saved in the first copy: Forms, Create New Form, its name, one text field, Save.
xdotool windowraise "$first"
sleep 0.5
click "$first" 34 150            # Forms
click "$first" 160 159           # Create New Form
sleep 0.5
click "$first" 756 84            # Form Name
type_text "Kehadiran Mingguan"
click "$first" 1207 759          # Add Field
sleep 0.5
click "$first" 464 200           # Text Input
sleep 0.5
second_before=$(lines_of "$work/second.log")
first_before=$(lines_of "$work/first.log")
click "$first" 1191 21           # Save
wait_for_log "$work/first.log" "pushPendingMutations: accepted 1/1" "$first_before" 20

# The second copy takes it through one cycle that the hint started, long before its 8 s poll.
wait_for_log "$work/second.log" "entityKind=form_template" "$second_before" 6
after_save="$(tail -n +"$((second_before + 1))" "$work/second.log")"
hint_line="$(grep -n -m 1 "received hint" <<< "$after_save" | cut -d: -f1)"
start_line="$(grep -n -m 1 "runSyncCycle: starting pull" <<< "$after_save" | cut -d: -f1)"
apply_line="$(grep -n -m 1 "entityKind=form_template" <<< "$after_save" | cut -d: -f1)"
[ -n "$hint_line" ] || fail "the second copy took the form without a hint"
((hint_line < start_line && start_line < apply_line)) || fail "the form did not come in the hint's cycle"
grep -q "pullChanges: .*mutations=1," <<< "$after_save" || fail "the hint's cycle pulled more than the form"

# What the teacher sees there: the form in the list (kept beside the logs for a look).
xdotool windowraise "$second"
sleep 1
click "$second" 34 150           # Forms
sleep 1
command -v import > /dev/null && import -window root "$work/second_forms.png" || true
echo "The form saved in the first copy reached the second through its hint's cycle."
