#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages the build needs, then configures and builds.
set -euo pipefail

SPURVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SPURVANE_BUILD="${SPURVANE_BUILD:-$SPURVANE_ROOT/build}"

spurvane_packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    libsqlcipher-dev sqlcipher
    libgtest-dev libgmock-dev libbenchmark-dev
    fp-utils libwmf-dev libwmf-bin
    xvfb xauth xdg-utils fonts-dejavu-core fonts-wqy-microhei fonts-symbola
    x11-utils imagemagick openbox xdotool
    libchm-dev file desktop-file-utils appstream lintian
    poppler-utils libqpdf-dev
    python3-icalendar
)

spurvane_install_packages()
{
    local missing=()
    local package
    for package in "${spurvane_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Extra arguments go to the configure step (test.sh turns warnings into errors there).
spurvane_build()
{
    cmake -S "$SPURVANE_ROOT" -B "$SPURVANE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$SPURVANE_BUILD" --parallel "$(nproc)"
}
