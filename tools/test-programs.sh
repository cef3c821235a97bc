#!/bin/sh
# Runs each test program of a built preset whole, as one process (ctest runs one case a process),
# so a test that leans on what an earlier one left behind, or that leaves something behind for
# the next, fails here. Exits non-zero when any program fails.
set -eu
usage() {
  cat <<'USAGE'
usage: tools/test-programs.sh PRESET [-j N] [--shuffle] [--repeat N] [-R REGEX] [-E REGEX]

Runs every test program of the preset's build folder (build/PRESET, built beforehand) as one
process with GoogleTest's own runner, in the folder and with the environment ctest gives its
cases, N programs at a time (default 4). Each program's output goes to
build/PRESET/test-programs/<program>.log; a failing program's failed cases and the end of its
log are printed. The last line reads "whole programs: P of T passed (C cases, S skipped)".
  --shuffle   runs each program's cases in a random order (the seed is printed per program)
  --repeat N  runs each program N times (with --shuffle, a new order each time)
  -R REGEX    only the programs whose names match (grep -E), e.g. -R 'teams|lobby'
  -E REGEX    leaves out the programs whose names match
GoogleTest's environment variables reach every program, e.g. GTEST_FILTER='Leaderboard*'.
USAGE
}
[ "$#" -ge 1 ] || { usage >&2; exit 2; }
case "$1" in -h|--help) usage; exit 0 ;; esac
preset=$1
shift
jobs=4 shuffle= repeat=1 only=. except=
while [ "$#" -gt 0 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    --shuffle) shuffle=--gtest_shuffle; shift ;;
    --repeat) repeat=$2; shift 2 ;;
    -R) only=$2; shift 2 ;;
    -E) except=$2; shift 2 ;;
    *) usage >&2; exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."
build=build/$preset
[ -d "$build" ] || { echo "test-programs: no $build: build the $preset preset first" >&2; exit 2; }

# The preset's environment (sanitizer options), as ctest sets it for each case.
presetEnv=$(jq -r --arg p "$preset" \
  '.testPresets[] | select(.name == $p) | .environment // {} | to_entries[] | "\(.key)=\(.value)"' \
  CMakePresets.json)
# One line per program: its path and the folder its cases run in, from ctest's own list (so the
# preset's label filter applies).
list=$(mktemp)
trap 'rm -f "$list"' EXIT
ctest --preset "$preset" --show-only=json-v1 | jq -r '
  .tests[] | [.command[0], (.properties[]? | select(.name == "WORKING_DIRECTORY") | .value)]
  | @tsv' | sort -u | while IFS="$(printf '\t')" read -r program folder; do
    # GoogleTest programs only (the fuzz replay and the scripted sessions run otherwise).
    case "$(basename "$program")" in *[!A-Za-z0-9_.-]*) continue ;; velocare_tests_*) ;; *) continue ;; esac
    basename "$program" | grep -Eq -- "$only" || continue
    [ -z "$except" ] || ! basename "$program" | grep -Eq -- "$except" || continue
    printf '%s\t%s\n' "$program" "$folder"
  done > "$list"
[ -s "$list" ] || { echo "test-programs: no test program matches" >&2; exit 2; }
logs=$build/test-programs
mkdir -p "$logs"

# Runs one program (its path and folder on one line) and prints one result line.
export presetEnv shuffle repeat logs
runOne='
  program=$1 folder=$2 name=$(basename "$1") log=$logs/$(basename "$1").log
  xml=$logs/$(basename "$1").xml
  start=$(date +%s)
  status=0
  (cd "$folder" && env $presetEnv "$program" $shuffle --gtest_repeat="$repeat" \
     --gtest_output="xml:$xml" 2>&1 < /dev/null) > "$log" || status=$?
  took=$(( $(date +%s) - start ))
  # A case line ends with its time; a parameterised case names its parameter before it.
  ended="[^ ]*\.[^ ]*\( (\|, where .* ([0-9]* ms)$\)"
  cases=$(grep -c "^\[       OK \]\|^\[  FAILED  \] $ended\|^\[  SKIPPED \] $ended" "$log" || true)
  skipped=$(grep -c "^\[  SKIPPED \] $ended" "$log" || true)
  seeds=$(sed -n "s/^Note: Randomizing tests. orders with a seed of \([0-9]*\).*/\1/p" "$log" | tr "\n" " ")
  if [ "$status" -eq 0 ] && grep -q "^\[  PASSED  \]" "$log"; then
    echo "PASS $name: $cases cases, $skipped skipped, ${took}s${seeds:+, seeds $seeds}"
  else
    echo "FAIL $name (exit $status): ${took}s${seeds:+, seeds $seeds}; log $log"
    grep "^\[  FAILED  \] $ended" "$log" | sed "s/, where GetParam() = .* (/ (/" | sort -u |
      sed "s/^/     /" | head -40
    tail -n 15 "$log" | sed "s/^/   | /"
  fi
'
results=$(mktemp)
trap 'rm -f "$list" "$results"' EXIT
tr '\t' '\n' < "$list" | xargs -d '\n' -n 2 -P "$jobs" sh -c "$runOne" sh | tee "$results"
total=$(wc -l < "$list")
passed=$(grep -c '^PASS ' "$results" || true)
cases=$(sed -n 's/^PASS [^:]*: \([0-9]*\) cases.*/\1/p' "$results" | awk '{s += $1} END {print s + 0}')
skipped=$(sed -n 's/^PASS [^:]*: [0-9]* cases, \([0-9]*\) skipped.*/\1/p' "$results" |
  awk '{s += $1} END {print s + 0}')
echo "whole programs: $passed of $total passed ($cases cases, $skipped skipped)"
[ "$passed" -eq "$total" ]
