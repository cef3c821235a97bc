#!/bin/sh
# Checks the client's raw LZF blocks against an independent implementation, both ways: every
# sample compressed by the client must decompress with the lzfjs package, and every sample
# compressed by lzfjs must decompress with the client. Run by hand; it installs nothing.
#   tools/lzf_crosscheck/crosscheck.sh BUILD_DIR NODE_MODULES_DIR [SAMPLE_FILE...]
# BUILD_DIR holds tools/lzf_crosscheck/lzf_block (cmake --build --preset dev); NODE_MODULES_DIR
# is a node_modules folder holding lzfjs (npm install lzfjs in a scratch folder outside the
# repository). Without sample files it checks a few texts of its own.
set -eu
if [ $# -lt 2 ]; then
  sed -n '2,8p' "$0"
  exit 2
fi
tool="$1/tools/lzf_crosscheck/lzf_block"
modules="$2"
shift 2
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 2; }
[ -d "$modules/lzfjs" ] || { echo "no lzfjs in $modules" >&2; exit 2; }
command -v node >/dev/null || { echo "node is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -eq 0 ]; then
  printf '{"ChatMessages":[],"ChatConversationID":"team-7","HasUnreadMessages":false}' >"$work/s1"
  printf '{"Message":"Gr\303\274\303\237e \342\200\224 \346\235\261\344\272\254"}' >"$work/s2"
  awk 'BEGIN { for (i = 0; i < 5000; i++) printf "row %d;", i % 97 }' >"$work/s3"
  head -c 70000 /dev/urandom >"$work/s4"
  set -- "$work/s1" "$work/s2" "$work/s3" "$work/s4"
fi

lzfjs() {  # lzfjs compress|decompress < in > out
  NODE_PATH="$modules" node -e '
    const lzf = require("lzfjs");
    const input = require("fs").readFileSync(0);
    process.stdout.write(Buffer.from(lzf[process.argv[1]](input)));
  ' "$1"
}

failed=0
for sample in "$@"; do
  "$tool" -c <"$sample" >"$work/ours.lzf"
  lzfjs decompress <"$work/ours.lzf" >"$work/ours.back"
  lzfjs compress <"$sample" >"$work/theirs.lzf"
  "$tool" -d <"$work/theirs.lzf" >"$work/theirs.back"
  if cmp -s "$sample" "$work/ours.back" && cmp -s "$sample" "$work/theirs.back"; then
    echo "ok   $sample"
  else
    echo "FAIL $sample"
    failed=1
  fi
done
exit $failed
