#!/bin/sh
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes every one of them for SECONDS (default 60), three at a
# time. Each target starts from its committed seeds (tests/fuzz/corpus/<target>/ and the sample
# data the target names) and keeps what it finds in build/fuzz/corpus/<target>/; an input that
# crashes, leaks, hangs or runs out of memory is saved in build/fuzz/crashes/<target>/, and the
# target's log in build/fuzz/logs/<target>.log. Prints each target's result and executions per
# second; exits non-zero when any target found a fault.
set -eu

usage() {
  cat <<'USAGE'
usage: tools/fuzz.sh [SECONDS]

Fuzzes every target under tests/fuzz/ for SECONDS each (default 60), three at a time, after
building them in build/fuzz (tools/setup.sh --fuzz installs clang first). Faults are saved
in build/fuzz/crashes/<target>/; once fixed, commit the input to tests/fuzz/corpus/<target>/.
USAGE
}

cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/fuzz

# One target's run, started below by xargs: fuzz-one NAME SECONDS MAX_LEN SEEDS...
if [ "${1:-}" = "--one" ]; then
  shift
  name=$1 seconds=$2 max_len=$3
  shift 3
  mkdir -p "$build/corpus/$name" "$build/crashes/$name" "$build/logs"
  log=$build/logs/$name.log
  seeds=""
  for seed in "$@"; do
    [ -e "$seed" ] && seeds="$seeds $seed"
  done
  status=0
  # Leaks are checked after every input; an input running 25 s is a hang; 2 GB is out of memory.
  # shellcheck disable=SC2086
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/crashes/$name/" \
    "$build/corpus/$name" $seeds >"$log" 2>&1 || status=$?
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    printf '%-24s ok     %10s runs %8s execs/s\n' "$name" "${runs:-?}" "${rate:-?}"
  else
    pattern='^(==[0-9]+==ERROR|SUMMARY|.*runtime error|.*ALARM|.*out-of-memory|fuzz check failed)'
    fault=$(grep -m 1 -E "$pattern" "$log" || true)
    printf '%-24s FAULT  %s (see %s)\n' "$name" "${fault:-exit $status}" "build/fuzz/logs/$name.log"
  fi
  exit "$status"
fi

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
esac
seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*) usage >&2; exit 2 ;;
esac
tools/setup.sh --fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${VELOCARE_FUZZ_BUILD_JOBS:-6}"
manifest=$build/tests/fuzz/targets.txt
count=$(grep -c . "$manifest")
echo "fuzz: $count targets, $seconds s each, three at a time"
# Each line of the manifest: NAME MAX_LEN SEED_FOLDER...
status=0
sed "s|^\([^ ]*\) \([^ ]*\)|--one \1 $seconds \2|" "$manifest" |
  xargs -L 1 -P 3 "$root/tools/fuzz.sh" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz: faults found; inputs in build/fuzz/crashes/" >&2
  exit 1
fi
echo "fuzz: no fault in $count targets"
