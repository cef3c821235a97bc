#!/bin/sh
# Builds the benchmarks (release preset) and runs every one of them, then prints one table: each
# benchmark's figures that have a goal, the goal, whether it is met, and the machine's load
# average (1 minute) as the benchmark program ended. Speed is measured, not tested: CI runs each
# program once for a moment (the "BenchSmoke" tests of the release suite) so that none rots, and
# leaves the goals to this command.
#
# tools/bench.sh [--filter REGEX] [--repetitions N] [--keep DIR]
#   --filter REGEX    only the programs bench_<name> whose name matches (grep -E)
#   --repetitions N   runs of each benchmark (default 3); the table shows their median
#   --keep DIR        keeps each program's JSON report (DIR/bench_<name>.json)
# VELOCARE_BUILD_DIR picks another build folder (default build/release); VELOCARE_NO_BUILD=1 runs
# what that folder holds without building.
#
# A benchmark states a figure as a counter and its goal as the counter "goal_<figure>" (met at or
# below it) or "least_<figure>" (met at or above it); see bench/bench_goals.h. A goal "goal_ns",
# "goal_us", "goal_ms" or "goal_s" without a counter of that name holds for the benchmark's wall
# time a run. Exits 0 when every goal is met, 1 when one is not or a benchmark failed, 2 on a
# bad option.
set -eu
filter=
repetitions=3
keep=
while [ $# -gt 0 ]; do
  case "$1" in
    --filter) [ $# -ge 2 ] || { echo "bench: --filter takes a pattern" >&2; exit 2; }; filter=$2; shift 2 ;;
    --repetitions)
      case "${2:-}" in ''|*[!0-9]*|0) echo "bench: --repetitions takes a whole number above 0" >&2; exit 2 ;; esac
      repetitions=$2; shift 2 ;;
    --keep) [ $# -ge 2 ] || { echo "bench: --keep takes a folder" >&2; exit 2; }; keep=$2; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench: unknown option $1 (tools/bench.sh --help)" >&2; exit 2 ;;
  esac
done
[ -z "$keep" ] || mkdir -p "$keep"
keep=${keep:+$(cd "$keep" && pwd)}
cd "$(dirname "$0")/.."
build="${VELOCARE_BUILD_DIR:-build/release}"
names=$(for f in bench/*.cpp; do basename "$f" .cpp; done | grep -E "${filter:-.}" || true)
[ -n "$names" ] || { echo "bench: no benchmark matches '$filter'" >&2; exit 2; }
targets=$(for n in $names; do printf 'bench_%s ' "$n"; done)
if [ "${VELOCARE_NO_BUILD:-}" != 1 ]; then
  tools/setup.sh --test-peer
  cmake --preset release -B "$build" >/dev/null
  # shellcheck disable=SC2086
  cmake --build "$build" --target $targets
fi
reports=$(mktemp -d "${TMPDIR:-/tmp}/velocare-bench.XXXXXX")
trap 'rm -rf "$reports"' EXIT
rows="$reports/rows.tsv"
: >"$rows"
for n in $names; do
  program="$build/bench/bench_$n"
  report="$reports/bench_$n.json"
  echo "bench: running bench_$n" >&2
  status=0
  "$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$report" --benchmark_out_format=json >/dev/null 2>"$reports/bench_$n.err" || status=$?
  load=$(cut -d' ' -f1 /proc/loadavg)
  [ -z "$keep" ] || cp "$report" "$keep/" 2>/dev/null || true
  if [ "$status" -ne 0 ] || [ ! -s "$report" ]; then
    printf 'bench_%s\t(the program failed, exit %s)\t-\tfailed\t%s\n' "$n" "$status" "$load" >>"$rows"
    continue
  fi
  # One row per figure with a goal: the repetitions' median (the one run itself when there is no
  # aggregate), or the benchmark's error.
  jq -r --arg program "bench_$n" --arg load "$load" '
    def shown: if . == null then "-" elif (. | fabs) >= 100 then (. * 10 | round / 10 | tostring)
               else (. * 1000 | round / 1000 | tostring) end;
    (.benchmarks | map(select(.aggregate_name == "median")) | length) as $medians
    | .benchmarks[]
    | select(if $medians > 0 then .aggregate_name == "median" or .error_occurred == true
             else .run_type == "iteration" end)
    | .run_name as $name
    | if .error_occurred == true then
        [$program + " " + $name, "(skipped: " + .error_message + ")", "-", "failed", $load]
      else
        . as $b
        | ([keys[] | select(startswith("goal_") or startswith("least_"))]) as $goals
        | if ($goals | length) == 0 then [$program + " " + $name, "(no goal)", "-", "-", $load]
          else $goals[] as $g
            | ($g | sub("^(goal|least)_"; "")) as $figure
            | ($g | startswith("least_")) as $least
            # A goal in a unit of time with no counter of that name holds for the
            # wall time of the benchmark a run, in that unit.
            | (if $b[$figure] == null and ($figure | test("^(ns|us|ms|s)$")) then
                 $b.real_time * ({"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[$b.time_unit])
                 / ({"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[$figure])
               else $b[$figure] end) as $value
            | [$program + " " + $name, $figure + " " + ($value | shown),
               (if $least then ">= " else "<= " end) + ($b[$g] | shown),
               (if $value == null then "failed"
                elif ($least and $value >= $b[$g]) or ((($least) | not) and $value <= $b[$g])
                then "met" else "NOT MET" end), $load]
          end
      end
    | @tsv' "$report" >>"$rows" || printf 'bench_%s\t(unreadable report)\t-\tfailed\t%s\n' "$n" "$load" >>"$rows"
done
{
  printf 'benchmark\tfigure\tgoal\tmet\tload\n'
  cat "$rows"
} | awk -F '\t' '{ for (i = 1; i <= NF; i++) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } n = NR }
  END { for (r = 1; r <= n; r++) { line = ""
          for (i = 1; i <= 5; i++) line = line sprintf(i < 5 ? "%-" w[i] "s  " : "%s", cell[r, i])
          print line } }'
echo "load average now: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores" >&2
if cut -f4 "$rows" | grep -q -e 'NOT MET' -e failed; then exit 1; fi
exit 0
