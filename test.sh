#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
source "$(dirname "$0")/tools/bootstrap.sh"
spurvane_install_packages
# A new compiler warning fails the build here (a plain ./run.sh build only shows it).
spurvane_build -DSPURVANE_WARNINGS_AS_ERRORS=ON
cd "$SPURVANE_BUILD"
# Tests run side by side: each runs in folders of its own (tests/support/run_isolated.sh).
ctest --output-on-failure --timeout 600 --parallel "$(nproc)" "$@"
