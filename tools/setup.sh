#!/bin/sh
# Installs the Debian packages the build needs, when any is missing; with --test-peer also what the
# tests' WebSocket peer needs (Node.js, npm and `npm ci` in tests/support/ws_peer), which only
# tools/test.sh asks for; with --fuzz also clang, whose libFuzzer and sanitizers the fuzz
# preset (tools/fuzz.sh) builds with. Does nothing when all are present. Run as root (or with sudo
# available).
# ccache is optional for the build; CMake uses it when present, so rebuilds after a merge are quick.
# lld links the sanitizer builds' large test programs in seconds and in little memory (CMake uses it when present).
set -eu

test_peer=
fuzz=
case "${1:-}" in
  -h|--help)
    cat <<'USAGE'
usage: tools/setup.sh [--test-peer | --fuzz]

Installs the Debian packages that building Velocare needs, when any is missing (apt-get, as
root or through sudo). Does nothing when all are installed.
  --test-peer   also Node.js, npm and the socket tests' npm packages (npm ci in
                tests/support/ws_peer, pinned by its lockfile); tools/test.sh passes it
  --fuzz        also clang with its libFuzzer and sanitizer runtimes (the fuzz preset,
                tools/fuzz.sh)
USAGE
    exit 0
    ;;
  "") ;;
  --test-peer) test_peer=1 ;;
  --fuzz) fuzz=1 ;;
  *)
    echo "setup: takes no arguments but --test-peer or --fuzz (see tools/setup.sh --help)" >&2
    exit 2
    ;;
esac

PACKAGES="
build-essential
cmake
ninja-build
ccache
lld
pkg-config
git
libgtest-dev
libgmock-dev
libbenchmark-dev
libprotobuf-dev
protobuf-compiler
libzip-dev
zlib1g-dev
liblzf-dev
libsqlite3-dev
libre2-dev
sqlite3
nlohmann-json3-dev
libsimdjson-dev
libboost1.81-dev
libboost-stacktrace1.81-dev
libssl-dev
openssl
libicu-dev
libpng-dev
libjpeg62-turbo-dev
libsndfile1-dev
locales
python3
jq
"
if [ -n "$test_peer" ]; then
  PACKAGES="$PACKAGES nodejs"
fi
# Debian 12's clang (14); its runtime package holds libFuzzer and the sanitizers.
if [ -n "$fuzz" ]; then
  PACKAGES="$PACKAGES clang libclang-rt-14-dev"
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

# Debian's npm, unless the installed nodejs brings its own (NodeSource's does, and conflicts).
if [ -n "$test_peer" ] && ! command -v npm >/dev/null 2>&1; then
  missing="$missing npm"
fi

if [ -n "$missing" ]; then
  echo "setup: installing$missing"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi

# The socket tests' WebSocket peer (npm ws, pinned by the committed lockfile).
[ -n "$test_peer" ] || exit 0
peer_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/support/ws_peer"
if [ ! -f "$peer_dir/node_modules/.package-lock.json" ] ||
   [ "$peer_dir/package-lock.json" -nt "$peer_dir/node_modules/.package-lock.json" ]; then
  echo "setup: npm ci in $peer_dir"
  (cd "$peer_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
