#!/bin/sh
# Builds the store-file fuzzer with clang (the fuzz preset) and runs it for a fixed number of
# inputs, seeded with the sample store files. Exits non-zero when the fuzzer finds a fault.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz-records: needs clang (Debian package clang), which the main build does not" >&2
  exit 2
fi
cmake --preset fuzz
cmake --build --preset fuzz -j 3
ctest --preset fuzz
