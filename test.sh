#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#
#   ./test.sh [--sanitize | --sanitize-floors] [ctest arguments]
#
# --sanitize   build with AddressSanitizer and UndefinedBehaviorSanitizer in a
#              folder of its own (build-sanitize/) and run every test there;
#              any report fails the test that caused it
# --sanitize-floors
#              the same for the floors without widgets only: the tests of the
#              platform, the core and the house rules, each program run whole
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"
floors=0
if [ "${1:-}" = --sanitize-floors ]; then
  floors=1
  set -- --sanitize "${@:2}"
fi
if [ "${1:-}" = --sanitize ]; then
  shift
  export ORTALIN_SANITIZE=1
  ORTALIN_BUILD=${ORTALIN_SANITIZE_BUILD:-$ORTALIN_TOP/build-sanitize}
  # Leaks are not checked: the libraries under the GUI (fontconfig, the Qt
  # platform plugin) keep what they allocate until the process ends.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
if [ "$floors" = 1 ]; then
  export ORTALIN_TARGETS="test_platform test_core test_house"
  set -- -R '^test_(platform|core|house)_whole_written$' "$@"
fi
ortalin_install_missing
ortalin_build
export QT_QPA_PLATFORM=offscreen
cd "$ORTALIN_BUILD"
ctest --output-on-failure -j "$(ortalin_jobs)" "$@"
