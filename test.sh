#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
ortalin_install_missing
ortalin_build
export QT_QPA_PLATFORM=offscreen
cd "$ORTALIN_BUILD"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
