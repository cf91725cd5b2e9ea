#!/usr/bin/env bash
# Installs what is missing, builds, and starts Spurvane from its application folder.
set -euo pipefail
source "$(dirname "$0")/tools/bootstrap.sh"
spurvane_install_packages
spurvane_build
exec "$SPURVANE_BUILD/Spurvane/rodeo"
