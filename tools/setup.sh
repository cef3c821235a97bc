#!/bin/sh
# Installs the Debian packages the build and the tests need, when any is missing.
# Does nothing when all are present. Run as root (or with sudo available).
# ccache is optional for the build; CMake uses it when present, so rebuilds after a merge are quick.
set -eu

case "${1:-}" in
  -h|--help)
    cat <<'USAGE'
usage: tools/setup.sh

Installs the Debian packages that building and testing Velocare needs, when any is missing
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

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

echo "setup: installing$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
