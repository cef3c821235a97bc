#!/bin/sh
# Builds the headless client (release) with its defaults file and sample package beside it, and
# runs it with the arguments given (tools/run.sh --help lists the client's options).
# `tools/run.sh devserver [options]` instead builds and starts the loopback game-server double on
# the port of the client's default server address (tools/run.sh devserver --help lists its
# options); its state is kept in the build folder.
# VELOCARE_BUILD_DIR picks another build folder (default build/release).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
build="${VELOCARE_BUILD_DIR:-build/release}"
cmake --preset release -B "$build" -DVELOCARE_BUILD_TESTS=OFF >/dev/null
if [ "${1:-}" = devserver ]; then
  shift
  cmake --build "$build" --target velocare-devserver velocare_sample_package velocare_sample_bundles
  export VELOCARE_CONFIG="${VELOCARE_CONFIG:-$PWD/config/velocare.conf}"
  exec "$build/devserver/velocare-devserver" --db "$build/devserver/state.sqlite" \
    --static-data "$build/data/sample/static_data.zip" --bundles "$build/data/sample/bundles" \
    --rows data/sample "$@"
fi
cmake --build "$build" --target velocare
exec "$build/tools/velocare/velocare" "$@"
