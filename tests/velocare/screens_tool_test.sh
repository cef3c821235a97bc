#!/bin/sh
# velocare-screens over a small scripts folder of its own: a class is left out when a session's
# screen log lists it or the README's "What it does not do" names it in backticks (a name in
# another section does not count); a script without its log, a log naming no class of the client
# and a README without the section are refused (exit 2) naming what is wrong.
#   screens_tool_test.sh VELOCARE_SCREENS WORK_DIR
set -u
tool=$1
work=$2
rm -rf "$work"
mkdir -p "$work/scripts/sub" "$work/logs/sub" || exit 1
failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}
printf 'wait-home\n' >"$work/scripts/home.vcs"
printf 'wait-home\n' >"$work/scripts/sub/chat.vcs"
printf 'HomeView\nWorldMapView\n' >"$work/logs/home.screens"
printf 'ChatViewController\n' >"$work/logs/sub/chat.screens"
cat >"$work/README.md" <<'TEXT'
# A client

## Layout

- `GoalsView` is named here, outside the section.

## What it does not do

- The debug rows (`JUVDebugOption`) and `JUVDebugConsoleLabel`: nothing opens them.

## After
TEXT
status=0
"$tool" --logs "$work/logs" --scripts "$work/scripts" --readme "$work/README.md" >"$work/out" 2>&1 ||
  status=$?
[ "$status" = 1 ] || fail "the list's exit status is $status, not 1"
head -1 "$work/out" | grep -q "^[0-9]* of the client's [0-9]* screen classes: no session in $work/scripts shows them" ||
  fail "no heading: $(head -1 "$work/out")"
for left in GoalsView JUVAlertView LevelUpView; do
  grep -q "^  [^ ]*/$left  *$left\$" "$work/out" || fail "$left is not listed"
done
for gone in HomeView WorldMapView ChatViewController JUVDebugOption JUVDebugConsoleLabel; do
  if grep -q " $gone\$" "$work/out"; then fail "$gone is listed"; fi
done
listed=$(($(wc -l <"$work/out") - 1))
count=$(head -1 "$work/out" | cut -d' ' -f1)
[ "$listed" = "$count" ] || fail "the heading counts $count, the list has $listed"

# Refusals: each exits 2 with one line naming the cause.
refused() {
  expected=$1
  shift
  status=0
  "$tool" "$@" >"$work/out" 2>&1 || status=$?
  [ "$status" = 2 ] || fail "exit $status, not 2, for: $expected"
  grep -qF -e "$expected" "$work/out" || fail "not said: $expected (said: $(cat "$work/out"))"
}
rm "$work/logs/sub/chat.screens"
refused "velocare-screens: no screen log $work/logs/sub/chat.screens of $work/scripts/sub/chat.vcs" \
  --logs "$work/logs" --scripts "$work/scripts" --readme "$work/README.md"
printf 'HomeView\nNoSuchScreen\n' >"$work/logs/sub/chat.screens"
refused "the screen log $work/logs/sub/chat.screens names 'NoSuchScreen', which is no screen class of this client" \
  --logs "$work/logs" --scripts "$work/scripts" --readme "$work/README.md"
printf '# A client\n' >"$work/plain.md"
refused "the README $work/plain.md has no section \"## What it does not do\"" \
  --logs "$work/logs" --scripts "$work/scripts" --readme "$work/plain.md"
refused "--logs names the folder of the sessions' screen logs" --scripts "$work/scripts"

if [ "$failures" = 0 ]; then
  rm -rf "$work"
  echo "screens tool: passed"
  exit 0
fi
exit 1
