#!/usr/bin/env bash
# Installs the Debian packages Tickforge builds and runs with, when any is missing; with --ci, also
# what .ci/run needs beyond that.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libbox2d-dev
    nlohmann-json3-dev libfmt-dev libspdlog-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core psmisc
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
# Another program installing (an upgrade, a second terminal) holds the package manager's locks; wait
# for it instead of failing. apt waits for the dpkg lock itself; the package lists' lock it does not.
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
wait_seconds=${TICKFORGE_LOCK_WAIT:-600}
wait_for_locks() {
    command -v fuser >/dev/null || return 0
    local waited=0
    while fuser "${locks[@]}" >/dev/null 2>&1; do
        if [ "$waited" -eq 0 ]; then echo "Waiting for another program to finish with the package manager..."; fi
        if [ "$waited" -ge "$wait_seconds" ]; then
            echo "The package manager is still busy after ${wait_seconds} s; try again later." >&2
            return 1
        fi
        sleep 2
        waited=$((waited + 2))
    done
}
apt_get() {
    wait_for_locks
    apt-get -o DPkg::Lock::Timeout="$wait_seconds" "$@"
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
