#!/usr/bin/env bash
# The program started offscreen over an empty home folder takes the sign-in links that a second
# copy is started with: once its window has shown its first frame, a second copy started with a
# sign-in link hands the link over and ends (status 0) before it opens any store, and the first
# copy hears of the link. The first copy listens for other copies once that frame is painted.
#   tests/app/hands_sign_in_link_over.sh PROGRAM WORK_DIR
set -euo pipefail

program="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/home"
export HOME="$work/home" QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME XDG_CONFIG_HOME

"$program" > "$work/first.log" 2>&1 &
first=$!
trap 'kill "$first" 2> /dev/null || true; wait "$first" 2> /dev/null || true' EXIT

fail() {
  echo "FAILED: $*"
  for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
  exit 1
}

# Waits until the log has a line holding the text.
wait_for_log() {
  local deadline=$((SECONDS + 60))
  until grep -q -F "$2" "$1"; do
    ((SECONDS < deadline)) || fail "$(basename "$1") never logged \"$2\""
    kill -0 "$first" 2> /dev/null || fail "the first copy ended"
    sleep 0.2
  done
}

wait_for_log "$work/first.log" "First window shown"
wait_for_log "$work/first.log" "Sign-in links are taken from other copies"
# A copy that found no one to hand the link to would run on as a copy of its own.
timeout 30 "$program" "com.halvorix.quennet.sheetkeeper://login-callback?code=handed-over" > "$work/second.log" 2>&1 ||
  fail "the second copy ended with status $? (124: it ran on)"
grep -q -F "Sign-in link handed to the running copy" "$work/second.log" || fail "the second copy kept its link"
if grep -q -F "Initializing DataLayer" "$work/second.log"; then fail "the second copy opened the stores"; fi
wait_for_log "$work/first.log" "AuthDeeplinkLogger received URI: com.halvorix.quennet.sheetkeeper://login-callback"
echo "handed over"
