#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
ortalin_install_missing
ortalin_build
exec "$ORTALIN_BUILD/bin/Ortalin" "$@"
