#!/usr/bin/env bash
# Installs the Debian packages Tickforge builds and runs with, when any is missing; with --ci, also
# what .ci/run needs beyond that; with --web, what the browser build and its test need. Fetches
# Debian's source of Box2D, which the build compiles itself (see third_party/box2d/).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config dpkg-dev patch
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libbox2d-dev
    nlohmann-json3-dev libfmt-dev libspdlog-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core psmisc python3
    python3-matplotlib
)
# CI also builds the fuzz targets (clang and its libFuzzer) and checks formatting and lint.
if [ "${1:-}" = "--ci" ]; then
    packages+=(clang libclang-rt-14-dev clang-format clang-tidy)
fi
# The browser build (./run --web) and its test.
if [ "${1:-}" = "--web" ]; then
    packages+=(emscripten nodejs chromium)
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
box2d_version=2.4.1
box2d_dir="$repo/.cache/box2d-$box2d_version"

# Source entries for the suites the machine already installs from, in a file of our own so the
# machine's own lists stay as they are.
add_source_entries() {
    local list=/etc/apt/sources.list.d/tickforge-deb-src
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list.sources"
    elif [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$list.list"
    else
        return 1
    fi
}

has_source_entries() {
    grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# Failing here is not fatal: the build then links the system's Box2D and says so.
fetch_box2d_source() {
    [ -f "$box2d_dir/src/dynamics/b2_world.cpp" ] && return 0
    if ! has_source_entries; then
        add_source_entries || return 1
        apt_get update -qq || return 1
    fi
    local tmp
    tmp=$(mktemp -d)
    if (cd "$tmp" && apt_get source -qq box2d >/dev/null) && [ -d "$tmp/box2d-$box2d_version" ]; then
        mkdir -p "$repo/.cache"
        rm -rf "$box2d_dir"
        mv "$tmp/box2d-$box2d_version" "$box2d_dir"
    fi
    rm -rf "$tmp"
    [ -f "$box2d_dir/src/dynamics/b2_world.cpp" ]
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "$(id -u)" -ne 0 ]; then
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Tickforge needs these packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    [ -d "$box2d_dir" ] || echo "Box2D's source is fetched as root only; the system library is used." >&2
    exit 0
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

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
fetch_box2d_source || echo "Could not fetch Box2D's source; the system library is used." >&2
