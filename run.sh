#!/usr/bin/env bash
# Installs what is missing, builds, makes the data folder when it is not
# there yet, and starts the main program on it.
#
#   ./run.sh [--data DIR] [--setup-only] [--foods FILE] [program arguments]
#
# --data DIR     the data folder (default $HOME/kdata/food)
# --setup-only   make the data folder and stop
# --foods FILE   the food composition CSV for a new data folder (default: the
#                2020 table the project ships, data/food-composition-2020/body.csv)
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"

data="${HOME}/kdata/food"
setup_only=0
foods=()
while [ $# -gt 0 ]; do
  case "$1" in
    --data | --foods)
      if [ $# -lt 2 ]; then
        echo "$1 の後にフォルダかファイルの名前がありません。" >&2
        exit 2
      fi
      if [ "$1" = --data ]; then data="$2"; else foods=(--foods "$2"); fi
      shift 2
      ;;
    --setup-only) setup_only=1; shift ;;
    *) break ;;  # the rest goes to the program
  esac
done

ortalin_install_missing
ortalin_build
"$ORTALIN_BUILD/bin/Ortalin" --setup-only --data "$data" --source "$ORTALIN_TOP" "${foods[@]}"
[ "$setup_only" -eq 1 ] && exit 0
exec "$ORTALIN_BUILD/bin/Ortalin" --data "$data" "$@"
