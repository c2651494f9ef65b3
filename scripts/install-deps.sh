#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need.
# This list is the one place where the project's packages are named.
set -euo pipefail

packages=(
  cmake
  g++
  make
  pkg-config
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libpugixml-dev
  clang
  libclang-rt-14-dev
  libsqlite3-dev
  nlohmann-json3-dev
  python3
  binutils-mingw-w64-i686
  libzip-dev
  libfreexl-dev
  mdbtools-dev
  libgsf-1-dev
  libemail-outlook-message-perl
  libemail-address-perl
  libcurl4-openssl-dev
  libxml2-dev
  chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
