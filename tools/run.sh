#!/bin/sh
# Builds the headless client (release) and runs it on its built-in defaults.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release -DVELOCARE_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release --target velocare
exec build/release/tools/velocare/velocare "$@"
