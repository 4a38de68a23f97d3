# Shared by ./run.sh and ./test.sh: install what is missing, then build.
# shellcheck shell=bash

ORTALIN_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORTALIN_BUILD=${ORTALIN_BUILD:-$ORTALIN_TOP/build}

# Debian packages the build, the tests and the program need.
ORTALIN_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev
  libmecab-dev mecab-ipadic-utf8
  libsodium-dev
  liblhasa-dev lhasa jlha-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho
  xdg-utils
  xvfb xauth poppler-utils
  openbox xdotool x11-utils x11-apps netpbm libxcb1-dev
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

# Parallel jobs for building and testing: ORTALIN_JOBS, else one per processor.
ortalin_jobs() {
  echo "${ORTALIN_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# ORTALIN_SANITIZE=1 builds with the address and undefined-behaviour
# sanitizers (test.sh --sanitize does so in a build folder of its own).
# ORTALIN_TARGETS, when set, names the only targets to build.
ortalin_build() {
  local sanitize=OFF
  [ "${ORTALIN_SANITIZE:-0}" = 1 ] && sanitize=ON
  # One cache for every clone and worktree: paths relative to the top, the
  # build folder left out of the hash.
  export CCACHE_BASEDIR="$ORTALIN_TOP"
  export CCACHE_NOHASHDIR=1
  if [ ! -f "$ORTALIN_BUILD/build.ninja" ]; then
    cmake -S "$ORTALIN_TOP" -B "$ORTALIN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORTALIN_SANITIZE=$sanitize
  fi
  local targets=()
  [ -n "${ORTALIN_TARGETS:-}" ] && read -r -a targets <<< "$ORTALIN_TARGETS"
  cmake --build "$ORTALIN_BUILD" -j "$(ortalin_jobs)" ${targets[@]+--target "${targets[@]}"}
}
