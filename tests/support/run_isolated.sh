#!/bin/sh
# Runs one test program in a home, settings, runtime and temporary folder of its own, removed afterwards, so
# that tests running side by side (ctest -j) never share a stored setting, a lock file or a temporary name.
set -u
base="${TMPDIR:-/tmp}"
root="$(mktemp -d "$base/spurvane-test.XXXXXX")" || exit 1
trap 'rm -rf "$root"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -p "$root/home/.config" "$root/home/.local/share" "$root/home/.cache" "$root/runtime" "$root/tmp"
chmod 700 "$root/runtime"
HOME="$root/home" \
XDG_CONFIG_HOME="$root/home/.config" \
XDG_DATA_HOME="$root/home/.local/share" \
XDG_CACHE_HOME="$root/home/.cache" \
XDG_RUNTIME_DIR="$root/runtime" \
TMPDIR="$root/tmp" \
    "$@"
