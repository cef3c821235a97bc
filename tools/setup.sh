#!/bin/sh
# Installs the Debian packages the build and the tests need, when any is missing.
# Does nothing when all are present. Run as root (or with sudo available).
# ccache is optional for the build; CMake uses it when present, so rebuilds after a merge are quick.
set -eu

case "${1:-}" in
  -h|--help)
    cat <<'USAGE'
usage: tools/setup.sh

Installs the Debian packages that building and testing Velocare needs, when any is missing,
and the socket tests' npm packages (npm ci in tests/support/ws_peer)
(apt-get, as root or through sudo). Does nothing when all are installed. Takes no options.
USAGE
    exit 0
    ;;
  "") ;;
  *)
    echo "setup: takes no arguments (see tools/setup.sh --help)" >&2
    exit 2
    ;;
esac

PACKAGES="
build-essential
cmake
ninja-build
ccache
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
nodejs
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

# Debian's npm, unless the installed nodejs brings its own (NodeSource's does, and conflicts).
if ! command -v npm >/dev/null 2>&1; then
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
peer_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/support/ws_peer"
if [ ! -f "$peer_dir/node_modules/.package-lock.json" ] ||
   [ "$peer_dir/package-lock.json" -nt "$peer_dir/node_modules/.package-lock.json" ]; then
  echo "setup: npm ci in $peer_dir"
  (cd "$peer_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
