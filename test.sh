#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#
#   ./test.sh [--sanitize] [ctest arguments]
#
# --sanitize   build with AddressSanitizer and UndefinedBehaviorSanitizer in a
#              folder of its own (build-sanitize/) and run every test there;
#              any report fails the test that caused it
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
if [ "${1:-}" = --sanitize ]; then
  shift
  export ORTALIN_SANITIZE=1
  ORTALIN_BUILD=${ORTALIN_SANITIZE_BUILD:-$ORTALIN_TOP/build-sanitize}
  # Leaks are not checked: the libraries under the GUI (fontconfig, the Qt
  # platform plugin) keep what they allocate until the process ends.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
ortalin_install_missing
ortalin_build
export QT_QPA_PLATFORM=offscreen
cd "$ORTALIN_BUILD"
ctest --output-on-failure -j "$(ortalin_jobs)" "$@"
