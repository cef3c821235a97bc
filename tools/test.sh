#!/bin/sh
# Builds everything with the dev preset (sanitizers, warnings as errors) and runs every test.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev "$@"
