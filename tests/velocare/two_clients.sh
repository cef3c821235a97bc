#!/bin/sh
# Two scripted sessions against one game-server double, each client a process of its own on the
# real clock, each a player of its own (its own data folder, so its own device): the double is
# started as tools/run.sh starts it, with the first script's `double` lines (a second script
# whose own `double` lines differ from the first's fails the run before anything starts); the
# first client starts at once and the second once the first has printed the line "start the
# second client" (a `say` line of its script), so that the second finds the first where its
# script put it. Both play to their end; then each side's cash as its last dump of the top bar's
# Cash label shows it must be the coins the double's state holds for that player (each script
# names its device with `set device.vendor_id=...`).
#   two_clients.sh BUILD_DIR RUN_DIR FIRST.vcs SECOND.vcs
# Exit 0 when both sessions pass, write nothing to standard error but the engine's note of fixed
# steps dropped after a stalled frame, keep the live race's note ("completed race sent") in their
# data folder's velocare.log, and both sides' cash is the double's; 1 otherwise. RUN_DIR (the double's log and state, each
# client's data and output: <script name>.out and .err) is removed after a run that passed and
# kept otherwise.
set -u
build=$1
run_dir=$2
first=$3
second=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
client="$build/tools/velocare/velocare"
double="$build/devserver/velocare-devserver"
# The longest the first client may take to reach the point where the second starts, in seconds.
first_ready_limit=${VELOCARE_FIRST_READY_SECONDS:-90}

rm -rf "$run_dir"
mkdir -p "$run_dir" || exit 1
double_pid=
first_pid=
second_pid=
finish() {
  for pid in $first_pid $second_pid $double_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$client" --script "$first" --print-double-options >"$run_dir/double-options" || exit 1
"$client" --script "$second" --print-double-options >"$run_dir/second-double-options" || exit 1
if [ -s "$run_dir/second-double-options" ] &&
  ! cmp -s "$run_dir/double-options" "$run_dir/second-double-options"; then
  echo "two clients: the double is started with the first script's double options; the second script's differ:" >&2
  tr '\n' ' ' <"$run_dir/second-double-options" | sed 's/^/  /; s/ $//' >&2
  echo >&2
  exit 1
fi
set --
while IFS= read -r option; do set -- "$@" "$option"; done <"$run_dir/double-options"
mkfifo "$run_dir/port"
VELOCARE_CONFIG="$source_dir/config/velocare.conf" "$double" --port 0 --db "$run_dir/state.sqlite" \
  --static-data "$build/data/sample/static_data.zip" --languages "$build/data/sample/languages" \
  --bundles "$build/data/sample/bundles" \
  --rows "$source_dir/data/sample" "$@" >"$run_dir/port" 2>"$run_dir/devserver.log" </dev/null &
double_pid=$!
port=$(timeout 60 sh -c 'IFS= read -r line && printf "%s" "$line"' <"$run_dir/port")
case "$port" in
  "" | *[!0-9]*)
    echo "two clients: the game-server double named no port:" >&2
    sed 's/^/  /' "$run_dir/devserver.log" >&2
    exit 1
    ;;
esac

# A client on the real clock against the double, its output in RUN_DIR/<script name>.out (and,
# with VELOCARE_SCREEN_LOGS set, its screen log in that folder as <script name>.screens).
start_client() {
  script_path=$1
  name=$(basename "$1" .vcs)
  set --
  if [ -n "${VELOCARE_SCREEN_LOGS:-}" ]; then
    rm -f "$VELOCARE_SCREEN_LOGS/$name.screens"
    set -- --screen-log "$VELOCARE_SCREEN_LOGS/$name.screens"
  fi
  "$client" --data-dir "$run_dir/$name" --set "net.server_url=http://127.0.0.1:$port" --clock real \
    --script "$script_path" "$@" >"$run_dir/$name.out" 2>"$run_dir/$name.err" </dev/null &
}
start_client "$first"
first_pid=$!
first_out="$run_dir/$(basename "$first" .vcs).out"
waited=0
until grep -qx "start the second client" "$first_out" 2>/dev/null; do
  if ! kill -0 "$first_pid" 2>/dev/null || [ "$waited" -ge $((first_ready_limit * 5)) ]; then
    echo "two clients: the first client did not say \"start the second client\":" >&2
    cat "$first_out" >&2
    exit 1
  fi
  sleep 0.2
  waited=$((waited + 1))
done
start_client "$second"
second_pid=$!

status=0
first_status=0
wait "$first_pid" || first_status=$?
first_pid=
second_status=0
wait "$second_pid" || second_status=$?
second_pid=
for script in "$first" "$second"; do
  name=$(basename "$script" .vcs)
  echo "--- $name"
  cat "$run_dir/$name.out"
  # On the real clock a loaded machine can stall a client long enough that the engine drops fixed
  # steps it owes (and says so); any other line on standard error (a warning, an error, one of the
  # game's plain notes, which belong in the log file) fails the run.
  if grep -qv '^\[Warning\] a frame owed more than [0-9]* fixed steps;' "$run_dir/$name.err"; then
    echo "--- $name, standard error:"
    cat "$run_dir/$name.err"
    status=1
  fi
  if ! grep -q '\[Log\] VCSocketRequests: completed race sent' "$run_dir/$name/velocare.log"; then
    echo "--- $name: the live race's note is not in $run_dir/$name/velocare.log"
    status=1
  fi
done
[ "$first_status" = 0 ] && [ "$second_status" = 0 ] || status=1

# Each side's cash against the double's ledger.
for script in "$first" "$second"; do
  name=$(basename "$script" .vcs)
  device=$(sed -n 's/^set device\.vendor_id=\([A-Za-z0-9-]*\)$/\1/p' "$script")
  shown=$(sed -n 's/^ *Cash \[on\] .* text="\([0-9]*\)".*/\1/p' "$run_dir/$name.out" | tail -n 1)
  coins=$(sqlite3 "file:$run_dir/state.sqlite?mode=ro" \
    "SELECT coins FROM players WHERE device_id = '$device';" 2>&1)
  if [ -z "$device" ] || [ -z "$shown" ] || [ "$shown" != "$coins" ]; then
    echo "two clients: $name shows cash '$shown', the double holds '$coins' for device '$device'"
    status=1
  else
    echo "two clients: $name shows cash $shown, as the double holds"
  fi
done
if [ "$status" != 0 ]; then
  echo "two clients: the run's folder is kept: $run_dir"
else
  rm -rf "$run_dir"
fi
exit "$status"
