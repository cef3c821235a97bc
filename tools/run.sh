#!/bin/sh
# Builds the headless client (release) with its defaults file and sample package beside it, and
# runs it with the arguments given (tools/run.sh --help lists the client's options).
# VELOCARE_BUILD_DIR picks another build folder (default build/release).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
build="${VELOCARE_BUILD_DIR:-build/release}"
cmake --preset release -B "$build" -DVELOCARE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target velocare
exec "$build/tools/velocare/velocare" "$@"
