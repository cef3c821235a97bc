#!/bin/sh
# Builds the headless client (release) with its defaults file and sample package beside it, and
# runs it.
# `tools/run.sh [options]` (no command) starts the loopback game-server double on a free
# 127.0.0.1 port with its state and the client's data folder in a fresh temporary folder (with
# --data-dir DIR: the client's data in DIR and the double's state in DIR.devserver, both kept, and
# the double on the port it had last time when that is free), runs
# the client against it until the home screen (or a failure alert, or --max-seconds of game
# time), stops the double and exits with the client's code: 0 at home, 1 on a failure (the
# client names the step), 2 on a bad option. The options go to the client (tools/run.sh --help
# lists them).
# `tools/run.sh [options] --script FILE` plays a scripted session (FILE - reads it from standard
# input) instead of stopping at home: the double is started with the options of the script's
# `double` lines, and the exit code is the client's (1 at the first failed line, 2 for a script
# that cannot be read, which starts nothing). On the virtual clock the double keeps the session's
# time (its --session-clock, moved on by the client's --double-clock).
# `tools/run.sh [options] race ...` and `tools/run.sh [options] data ...` run the client alone,
# in a fresh temporary data folder too unless --data-dir (or VELOCARE_DATA_DIR) names one.
# A temporary folder is removed after a run that succeeded (or never started: a bad option), and
# the script says so after a run's summary; otherwise it is kept, and named. `--help` and
# `--version` only print.
# `tools/run.sh devserver [options]` instead builds and starts the double on the port of the
# client's default server address (tools/run.sh devserver --help lists its options); its state is
# kept in the build folder. A client runs against it from another shell, in real time, as the
# client program itself: `build/release/tools/velocare/velocare --clock real` (the double's port is
# the client's default server address).
# VELOCARE_BUILD_DIR picks another build folder (default build/release); VELOCARE_NO_BUILD=1 runs
# what that folder holds without building.
set -eu
# The script's path is the caller's, taken before the move to the repository root.
script=
scripted=
value_next=
for arg do
  shift
  [ "$value_next" = --script ] && scripted=1
  if [ "$value_next" = --script ] && [ "$arg" != - ]; then
    case "$arg" in
      /*) ;;
      *) arg="$PWD/$arg" ;;
    esac
    script=$arg
  fi
  case "$value_next" in
    "") case "$arg" in --data-dir|--clock|--frames|--max-seconds|--set|--script) value_next=$arg ;; esac ;;
    *) value_next= ;;
  esac
  set -- "$@" "$arg"
done
cd "$(dirname "$0")/.."
build="${VELOCARE_BUILD_DIR:-build/release}"
if [ "${VELOCARE_NO_BUILD:-}" != 1 ]; then
  tools/setup.sh
  if [ ! -f "$build/build.ninja" ]; then
    echo "run: configuring and building the client in $build (the first build takes several minutes)" >&2
  fi
  cmake --preset release -B "$build" -DVELOCARE_BUILD_TESTS=OFF
fi
built() {
  if [ "${VELOCARE_NO_BUILD:-}" != 1 ]; then cmake --build "$build" --target "$@"; fi
}
client="$build/tools/velocare/velocare"
double="$build/devserver/velocare-devserver"
package="$build/data/sample/static_data.zip"
bundles="$build/data/sample/bundles"
languages="$build/data/sample/languages"
# The double reads the client's defaults (signing salt and keys) from the source tree's file.
config="${VELOCARE_CONFIG:-$PWD/config/velocare.conf}"

if [ "${1:-}" = devserver ]; then
  shift
  built velocare-devserver velocare_sample_package velocare_sample_bundles
  VELOCARE_CONFIG="$config" exec "$double" --db "$build/devserver/state.sqlite" --static-data "$package" \
    --languages "$languages" --bundles "$bundles" --rows data/sample "$@"
fi

# A question the client answers alone (anywhere among the arguments) needs no server and no data
# folder; a command (race, data) needs no server. As the client reads its arguments, the command
# is the first one that is neither an option nor an option's value (the global options may stand
# before it).
question=
named_folder=
for arg in "$@"; do
  case "$arg" in
    --help|-h|--version) question=1 ;;
    --data-dir) named_folder=1 ;;
  esac
done
[ -n "${VELOCARE_DATA_DIR:-}" ] && named_folder=1
if [ -n "$question" ]; then
  built velocare
  exec "$client" "$@"
fi
subcommand=
value_next=
for arg in "$@"; do
  if [ -n "$value_next" ]; then
    value_next=
    continue
  fi
  case "$arg" in
    --data-dir|--clock|--frames|--max-seconds|--set|--script) value_next=1 ;;
    race|data) subcommand=$arg; break ;;
    -*) ;;
    *) break ;;
  esac
done
if [ -n "$subcommand" ]; then
  built velocare
  if [ -n "$named_folder" ]; then exec "$client" "$@"; fi
else
  built velocare velocare-devserver velocare_sample_package velocare_sample_bundles
fi
programs="$client"
[ -n "$subcommand" ] || programs="$client $double"
for program in $programs; do
  if [ ! -x "$program" ]; then
    echo "run: no program $program (build it, or unset VELOCARE_NO_BUILD)" >&2
    exit 1
  fi
done

run_dir=$(mktemp -d "${TMPDIR:-/tmp}/velocare-run.XXXXXX")
: >"$run_dir/double-options"
# A data folder given with --data-dir (the last one counts, as for the client) is kept, and so is
# the double's state beside it ("<folder>.devserver"), so that a second run on that folder meets
# the same player and bundle addresses; without one, both live in the run's folder.
data_dir="$run_dir/data"
state_dir="$run_dir"
clock=virtual
value_next=
for arg in "$@"; do
  if [ -n "$value_next" ]; then
    [ "$value_next" = data ] && data_dir="$arg"
    [ "$value_next" = clock ] && clock="$arg"
    value_next=
    continue
  fi
  case "$arg" in
    --data-dir) value_next=data ;;
    --clock) value_next=clock ;;
    --frames|--max-seconds|--set|--script) value_next=other ;;
  esac
done
# A scripted session on the virtual clock keeps the double's clock with the game's (the double
# takes its time from the session's clock requests); any other run leaves it on the wall clock.
session_clock=
client_clock=
if [ -n "$scripted" ] && [ "$clock" = virtual ]; then
  session_clock=--session-clock
  client_clock=--double-clock
fi
# A folder the client refuses (empty, or one it cannot make) is left to the client to name.
if [ -n "$data_dir" ] && [ "$data_dir" != "$run_dir/data" ]; then
  state_dir="${data_dir%/}.devserver"
  mkdir -p "$state_dir" 2>/dev/null || state_dir="$run_dir"
fi
double_pid=
client_pid=
keep=1
summarised=
stop_client() {
  if [ -n "$client_pid" ]; then
    kill "$client_pid" 2>/dev/null || true
    wait "$client_pid" 2>/dev/null || true
    client_pid=
  fi
}
stop_double() {
  if [ -n "$double_pid" ]; then
    kill "$double_pid" 2>/dev/null || true
    wait "$double_pid" 2>/dev/null || true
    double_pid=
  fi
}
# On a signal the client stops first, then the double it talks to.
finish() {
  stop_client
  stop_double
  if [ "$keep" = 1 ]; then
    echo "run: the run's folder (the client's data, and the double's log and state) is kept: $run_dir" >&2
  else
    rm -rf "$run_dir"
    # Said after the client's summary, which names the data folder inside it; on standard output
    # as the summary is, so that a healthy run writes nothing to standard error.
    if [ "$summarised" = 1 ]; then echo "run: the run's folder $run_dir is removed"; fi
  fi
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A command runs the client alone in the run's folder; what it succeeds at (or refuses to start)
# leaves nothing worth keeping.
if [ -n "$subcommand" ]; then
  "$client" --data-dir "$run_dir/data" "$@" &
  client_pid=$!
  status=0
  wait "$client_pid" || status=$?
  client_pid=
  if [ "$status" = 0 ] || [ "$status" = 2 ]; then keep=0; fi
  exit "$status"
fi

# A script's `double` lines, as the client reads them (one option a line); a script the client
# cannot read stops the run before anything starts.
if [ -n "$script" ]; then
  status=0
  "$client" --script "$script" --print-double-options >"$run_dir/double-options" || status=$?
  if [ "$status" != 0 ]; then
    keep=0
    exit "$status"
  fi
fi

# The double binds port 0 (a free port, whatever else is listening; the one its state file had
# last time when that is free) and prints it first; the script's options come after the run's
# own. Its standard output is a pipe that this script reads the port line from the moment it is
# printed (the double writes nothing more there).
start_double() {
  while IFS= read -r option; do
    set -- "$@" "$option"
  done <"$run_dir/double-options"
  VELOCARE_CONFIG="$config" "$double" "$@" >"$run_dir/port" 2>"$run_dir/devserver.log" </dev/null &
  double_pid=$!
}
mkfifo "$run_dir/port"
# Without a script the run goes through the whole start-up to home, so its player owns the
# sample's first car; a scripted session starts as the sample world's new player, in the tutorial.
returning_player=
[ -n "$scripted" ] || returning_player="--starting-cars 1"
# The double logs what it refused or failed to answer, and why, into the run's folder, which a
# failed run keeps: a server error the client met can then be told apart from its cause.
start_double --port 0 --db "$state_dir/state.sqlite" --static-data "$package" --languages "$languages" \
  --bundles "$bundles" --rows data/sample $session_clock $returning_player
# The first line, read from the pipe as soon as it is written: "<line>." for a line, "" when the
# double closed its output without one; at most 60 s.
status=0
line=$(timeout 60 sh -c 'IFS= read -r line && printf "%s." "$line"' <"$run_dir/port") || status=$?
if [ "$status" = 124 ]; then
  echo "run: the game-server double did not name its port within 60 s" >&2
  exit 1
fi
if [ -z "$line" ]; then
  status=0
  wait "$double_pid" || status=$?
  double_pid=
  echo "run: the game-server double did not start (exit status $status):" >&2
  sed 's/^/  /' "$run_dir/devserver.log" >&2
  exit 1
fi
port=${line%.}
case "$port" in
  "" | *[!0-9]*)
    echo "run: the game-server double named no port but '$port'" >&2
    exit 1
    ;;
esac

# The client runs in the background so that a signal to this script stops it (then the double)
# at once; it keeps this script's standard input (a session read from it).
exec 3<&0
"$client" --data-dir "$data_dir" --set "net.server_url=http://127.0.0.1:$port" $client_clock "$@" <&3 3<&- &
exec 3<&-
client_pid=$!
status=0
wait "$client_pid" || status=$?
client_pid=
if ! kill -0 "$double_pid" 2>/dev/null; then
  double_status=0
  wait "$double_pid" || double_status=$?
  double_pid=
  echo "run: the game-server double stopped during the run (exit status $double_status):" >&2
  sed 's/^/  /' "$run_dir/devserver.log" >&2
  [ "$status" = 0 ] && status=1
fi
# A run that reached home, or never started (a bad option), leaves nothing worth keeping.
if [ "$status" = 0 ] || [ "$status" = 2 ]; then keep=0; fi
if [ "$status" = 0 ]; then summarised=1; fi
exit "$status"
