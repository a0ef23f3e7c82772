#!/usr/bin/env bash
# Installs the Debian packages Tickforge builds and runs with, when any is missing; with --ci, also
# what .ci/run needs beyond that.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libbox2d-dev
    nlohmann-json3-dev libfmt-dev libspdlog-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
)
# CI also builds the fuzz targets (clang and its libFuzzer) and checks formatting and lint.
if [ "${1:-}" = "--ci" ]; then
    packages+=(clang libclang-rt-14-dev clang-format clang-tidy python3)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Tickforge needs these packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
