#!/bin/sh
# Two scripted sessions against one game-server double, each client a process of its own on the
# real clock, each a player of its own (its own data folder, so its own device): the double is
# started as tools/run.sh starts it, with the first script's `double` lines (a second script
# whose own `double` lines differ from the first's fails the run before anything starts); the
# first client starts at once and the second once the first has printed the line "start the
# second client" (a `say` line of its script), so that the second finds the first where its
# script put it. A client whose script says "kill this client" is killed there (SIGKILL, as a
# phone that dies mid-race: no goodbye to the double) and the other plays on alone. Both play to
# their end (or their kill); then, of what the players saw and what the double stores:
# - each side's cash as its last dump of the top bar's Cash label shows it must be the coins the
#   double's state holds for that player (each script names its device with
#   `set device.vendor_id=...`), and, when the script dumped its cash before the race too, that
#   cash plus the rewards total of its results screen, less the lost-bet banner's amount;
# - the double holds one race record between the two players, naming both (ids and names);
# - each results screen (its last dump of RACERESULTSCONSOLIDATEDVIEW) shows the record: the
#   player's win or loss, the winner's and the loser's names, both total times and reaction times
#   (a racer without a time, the killed one, shows no time), so that both screens agree;
# - the room's chat, in the last dump of RACELOBBYVIEW after the results, shows the race: the
#   double's announcements of its start and its result, newest first.
#   two_clients.sh BUILD_DIR RUN_DIR FIRST.vcs SECOND.vcs
# Exit 0 when both sessions pass, write nothing to standard error but the engine's note of fixed
# steps dropped after a stalled frame, keep the live race's note ("completed race sent") in their
# data folder's velocare.log (but a killed one) and all the checks above hold; 1 otherwise.
# RUN_DIR (the double's log and state, each client's data and output: <script name>.out and .err)
# is removed after a run that passed and kept otherwise.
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
kill_line="kill this client"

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
second_out="$run_dir/$(basename "$second" .vcs).out"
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

# Both play on; a client that says the kill line is killed at once.
first_killed=
second_killed=
while kill -0 "$first_pid" 2>/dev/null || kill -0 "$second_pid" 2>/dev/null; do
  if [ -z "$first_killed" ] && grep -qx "$kill_line" "$first_out" 2>/dev/null; then
    kill -KILL "$first_pid" 2>/dev/null
    first_killed=yes
  fi
  if [ -z "$second_killed" ] && grep -qx "$kill_line" "$second_out" 2>/dev/null; then
    kill -KILL "$second_pid" 2>/dev/null
    second_killed=yes
  fi
  sleep 0.2
done
status=0
first_status=0
wait "$first_pid" || first_status=$?
first_pid=
second_status=0
wait "$second_pid" || second_status=$?
second_pid=
killed() {
  if [ "$1" = "$first" ]; then [ -n "$first_killed" ]; else [ -n "$second_killed" ]; fi
}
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
  if killed "$script"; then
    echo "--- $name: killed where it said \"$kill_line\""
  elif ! grep -q '\[Log\] VCSocketRequests: completed race sent' "$run_dir/$name/velocare.log"; then
    echo "--- $name: the live race's note is not in $run_dir/$name/velocare.log"
    status=1
  fi
done
# A client whose script says the kill line ends by its kill there (128 + 9), any other by the end
# of its script.
for side in "$first:$first_status:$first_killed" "$second:$second_status:$second_killed"; do
  if grep -qx "say $kill_line" "${side%%:*}"; then expected="137:yes"; else expected="0:"; fi
  if [ "${side#*:}" != "$expected" ]; then
    echo "--- $(basename "${side%%:*}" .vcs): ended as '${side#*:}' (status:killed), not '$expected'"
    status=1
  fi
done

# The active labels of the last dump of a screen's root in a client's output, one a line:
# "<path from the root>" TAB "<text>".
labels() {
  start=$(grep -n "^$2 \[" "$1" | tail -n 1 | cut -d: -f1)
  [ -n "$start" ] || return 0
  tail -n "+$start" "$1" | awk '
    /^(ok|FAIL) / { exit }
    {
      match($0, /^ */)
      depth = RLENGTH / 2
      name = substr($0, RLENGTH + 1)
      sub(/ \[(on|off)\].*/, "", name)
      part[depth] = name
      on[depth] = ($0 ~ /^ *[^|]* \[on\]/) && (depth == 0 || on[depth - 1])
      if (!on[depth] || $0 !~ /\| UILabel / || $0 ~ /\| UILabel [^|]* off text=/) next
      if (!match($0, / text="[^"]*"/)) next
      path = part[0]
      for (i = 1; i <= depth; i++) path = path "/" part[i]
      print path "\t" substr($0, RSTART + 7, RLENGTH - 8)
    }'
}
# The text of one label of such a dump (empty when it is not shown).
label() {
  labels "$1" "$2" | awk -F '\t' -v path="$2/$3" '$1 == path { print $2; exit }'
}
cash_dumps() {
  sed -n 's/^ *Cash \[on\] .* text="\([0-9]*\)".*/\1/p' "$1"
}
sql() {
  sqlite3 "file:$run_dir/state.sqlite?mode=ro" "$@" 2>&1
}
fail() {
  echo "two clients: $*"
  status=1
}
pass() {
  echo "two clients: $*"
}
user_of() {
  device=$(sed -n 's/^set device\.vendor_id=\([A-Za-z0-9-]*\)$/\1/p' "$1")
  [ -n "$device" ] && sql "SELECT user_id FROM players WHERE device_id = '$device';"
}
first_user=$(user_of "$first")
second_user=$(user_of "$second")

# The race between the two: exactly one record, naming both players by id and by name.
races=$(sql "SELECT count(*) FROM races WHERE (challenger = '$first_user' AND challenged = '$second_user')
  OR (challenger = '$second_user' AND challenged = '$first_user');")
race_field() {
  sql "SELECT json_extract(record, '\$.$1') FROM races WHERE challenger IN ('$first_user', '$second_user')
    AND challenged IN ('$first_user', '$second_user');"
}
if [ -z "$first_user" ] || [ -z "$second_user" ] || [ "$races" != 1 ]; then
  fail "the double holds $races race records between '$first_user' and '$second_user', not one"
else
  challenger=$(race_field challengeUserID)
  challenged=$(race_field beingChallengedUserID)
  challenger_name=$(race_field challengeUserNickName)
  challenged_name=$(race_field beingChallengedUserNickName)
  winner=$(race_field winner)
  if [ -z "$challenger_name" ] || [ -z "$challenged_name" ] || [ "$challenger" = "$challenged" ]; then
    fail "the double's race record does not name both players: $challenger '$challenger_name', $challenged '$challenged_name'"
  else
    pass "the double's race record names both players: $challenger_name ($challenger) challenged $challenged_name ($challenged)"
  fi
  # The winner's and the loser's names and times as the results screen shows them (a total of
  # 8999 s or more, the did-not-finish time, and a reaction time below 0.0001 s show no time).
  if [ "$winner" = "$challenger" ]; then w=challenge l=beingChallenged; else w=beingChallenged l=challenge; fi
  winner_name=$(race_field "${w}UserNickName")
  loser_name=$(race_field "${l}UserNickName")
  times=$(sql "SELECT json_extract(record, '\$.${w}ET') + json_extract(record, '\$.${w}RT'),
      json_extract(record, '\$.${l}ET') + json_extract(record, '\$.${l}RT'),
      json_extract(record, '\$.${w}RT'), json_extract(record, '\$.${l}RT')
    FROM races WHERE challenger IN ('$first_user', '$second_user');" |
    awk -F '|' '{ for (i = 1; i <= 4; i++) {
        no = (i <= 2 && $i >= 8999) || (i > 2 && $i < 0.0001)
        printf "%s%s", (i > 1 ? " " : ""), (no ? "-" : sprintf("%.3f", $i)) } }')
  announced="Race Control: $winner_name beat $loser_name|Race Control: $challenger_name races $challenged_name"
fi

shown_results=
for script in "$first" "$second"; do
  killed "$script" && continue
  name=$(basename "$script" .vcs)
  out="$run_dir/$name.out"
  user=$(user_of "$script")
  # Each side's cash against the double's ledger, and against its results.
  shown=$(cash_dumps "$out" | tail -n 1)
  before=
  [ "$(cash_dumps "$out" | wc -l)" -ge 2 ] && before=$(cash_dumps "$out" | head -n 1)
  coins=$(sql "SELECT coins FROM players WHERE user_id = '$user';")
  if [ -z "$user" ] || [ -z "$shown" ] || [ "$shown" != "$coins" ]; then
    fail "$name shows cash '$shown', the double holds '$coins' for '$user'"
  else
    pass "$name shows cash $shown, as the double holds"
  fi
  r=RACERESULTSCONSOLIDATEDVIEW
  [ -n "$(labels "$out" $r)" ] || continue
  total=$(label "$out" $r Rewards/Total)
  lost_bet=$(label "$out" $r LostBet/Amount)
  if [ -n "$before" ]; then
    expected=$((before + ${total:-0} + ${lost_bet:-0}))
    if [ "$shown" != "$expected" ]; then
      fail "$name had $before before the race and won ${total:-0}, lost ${lost_bet:-0} by its results, but shows $shown"
    else
      pass "$name had $before before the race and shows $shown after its results: ${total:-0} won, ${lost_bet:-0} of the bet lost"
    fi
  fi
  [ -n "${winner:-}" ] || continue
  if [ "$user" = "$winner" ]; then title="YOU WIN!"; else title="YOU LOSE"; fi
  seen="$(label "$out" $r Header/Title) | $(label "$out" $r Winner/Name) beat $(label "$out" $r Loser/Name) |"
  for row in 0TotalTime 1ReactionTime; do
    for side in Left Right; do
      value=$(label "$out" $r "Stats/$row/$side")
      case "$value" in *[0-9].[0-9][0-9][0-9]) ;; *) value=- ;; esac
      seen="$seen $value"
    done
  done
  # The record's totals and reaction times, in the screen's order: total time row, then the
  # reaction time row, each the winner's then the loser's.
  set -- $times
  held="$title | $winner_name beat $loser_name | $1 $2 $3 $4"
  if [ "$seen" != "$held" ]; then
    fail "$name's results show '$seen'; the double's record: '$held'"
  else
    pass "$name's results show the double's record: $seen"
  fi
  shown_results="$shown_results${shown_results:+
}$(echo "$seen" | cut -d'|' -f2-)"
  # The room's chat after the results: the race's result, then its start.
  chat="$(label "$out" RACELOBBYVIEW AnimatedGroup/ChatPanel/ChatLine1)|$(label "$out" RACELOBBYVIEW AnimatedGroup/ChatPanel/ChatLine2)"
  if [ "$chat" != "$announced" ]; then
    fail "$name's room chat shows '$chat', not '$announced'"
  else
    pass "$name's room chat shows the race: $chat"
  fi
done
if [ "$(printf '%s\n' "$shown_results" | sort -u | wc -l)" -gt 1 ]; then
  fail "the two results screens disagree:"
  printf '%s\n' "$shown_results" | sed 's/^/  /'
fi

if [ "$status" != 0 ]; then
  echo "two clients: the run's folder is kept: $run_dir"
else
  rm -rf "$run_dir"
fi
exit "$status"
