# Shared by ./run.sh and ./test.sh: install what is missing, then build.
# shellcheck shell=bash

ORTALIN_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORTALIN_BUILD=${ORTALIN_BUILD:-$ORTALIN_TOP/build}

# Debian packages the build, the tests and the program need.
ORTALIN_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev
  liblhasa-dev lhasa
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk
  xdg-utils
  xvfb xauth poppler-utils
)

ortalin_install_missing() {
  local missing=()
  local p
  for p in "${ORTALIN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ortalin_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  export CCACHE_BASEDIR="$ORTALIN_TOP"
  if [ ! -f "$ORTALIN_BUILD/build.ninja" ]; then
    cmake -S "$ORTALIN_TOP" -B "$ORTALIN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$ORTALIN_BUILD" -j "$jobs"
}
