#!/bin/sh
# Builds everything with the dev preset (sanitizers, warnings as errors) and runs every test.
set -eu
case "${1:-}" in
  -h|--help)
    cat <<'USAGE'
usage: tools/test.sh [CTEST-OPTIONS]

Installs the Debian packages the build and the socket tests' peer need when any is missing
(tools/setup.sh --test-peer), builds
everything with the dev preset (debug, AddressSanitizer and UndefinedBehaviorSanitizer, warnings
as errors) in build/dev, and runs the tests with ctest. Options are passed to ctest, for example
-R REGEX to run only the tests whose names match, or -L LABEL for one folder's tests.
Without options it then builds the engine and network tests with ThreadSanitizer (the tsan
preset, build/tsan: those two test programs only) and runs them. Each ctest run writes its
results to ctest-junit.xml in its build folder (tools/test-summary.sh sums them up).
USAGE
    exit 0
    ;;
esac
cd "$(dirname "$0")/.."
# ccache (when installed) keys objects by paths relative to the checkout, so another clone of
# the same sources on this machine builds from the same cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
tools/setup.sh --test-peer
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --output-junit ctest-junit.xml "$@"
if [ "$#" -eq 0 ]; then
  cmake --preset tsan
  cmake --build --preset tsan
  ctest --preset tsan --output-junit ctest-junit.xml
fi
