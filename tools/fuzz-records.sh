#!/bin/sh
# Builds the fuzzers with clang (the fuzz preset) and runs each for a fixed number of inputs: the
# store-file reader, seeded with the sample store files, and the archive unpacker, seeded with
# small zips and the sample package. Exits non-zero when a fuzzer finds a fault.
set -eu
case "${1:-}" in
  -h|--help)
    echo "usage: tools/fuzz-records.sh   (needs clang; builds in build/fuzz)"
    exit 0
    ;;
esac
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz-records: needs clang (Debian package clang), which the main build does not" >&2
  exit 2
fi
cmake --preset fuzz
cmake --build --preset fuzz -j 3
ctest --preset fuzz
