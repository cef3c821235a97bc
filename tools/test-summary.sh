#!/bin/sh
# Sums up ctest's JUnit files: a line per suite and a last line over all of them, each reading
# "N passed, N failed, N skipped", and every skipped case with the reason it gave, so a run that
# skips is seen as one.
set -eu
usage() {
  cat <<'USAGE'
usage: tools/test-summary.sh NAME=FILE...

Each FILE is a JUnit file that ctest wrote (ctest --output-junit FILE), NAME the suite's name in
the lines printed: "NAME: N passed, N failed, N skipped" per file, then each skipped or not run
case as "skipped (NAME) CASE: REASON", then "tests: N passed, N failed, N skipped" over all files.
USAGE
}
[ "$#" -ge 1 ] || { usage >&2; exit 2; }
case "$1" in -h|--help) usage; exit 0 ;; esac
for pair in "$@"; do
  name=${pair%%=*} file=${pair#*=}
  [ "$name" != "$pair" ] && [ -f "$file" ] || { echo "test-summary: no file for '$pair'" >&2; exit 2; }
  # One record per case: its status, name and, for a case that did not run, the reason
  # GoogleTest printed under "Skipped" (or ctest's own word for it).
  awk -v suite="$name" '
    function unescape(s) {
      gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
      gsub(/&amp;/, "\\&", s)
      return s
    }
    function attr(line, key,    m) {
      if (match(line, key "=\"[^\"]*\"")) return substr(line, RSTART + length(key) + 2, RLENGTH - length(key) - 3)
      return ""
    }
    /<testcase / { testName = unescape(attr($0, "name")); status = attr($0, "status"); reason = ""; after = 0 }
    /<skipped / { if (reason == "") ctestReason = unescape(attr($0, "message")) }
    after == 1 { reason = unescape($0); after = 0 }
    /: Skipped$/ { after = 1 }
    /<\/testcase>/ {
      if (status == "run") passed++
      else if (status == "fail") failed++
      else {
        skipped++
        why = reason != "" ? reason : ctestReason
        skips = skips sprintf("skipped (%s) %s: %s\n", suite, testName, why == "" ? "no reason given" : why)
      }
      ctestReason = ""
    }
    END { printf "%s %d %d %d\n%s", suite, passed, failed, skipped, skips }
  ' "$file"
done | awk '
  /^skipped \(/ { skips = skips $0 "\n"; next }
  NF == 4 { printf "%s: %d passed, %d failed, %d skipped\n", $1, $2, $3, $4; p += $2; f += $3; s += $4 }
  END { printf "%s", skips; printf "tests: %d passed, %d failed, %d skipped\n", p, f, s }
'
