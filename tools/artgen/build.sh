#!/bin/sh
# Builds artgen in the project's build folder and redraws ui/res.
#   tools/artgen/build.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DOSTRALIN_BUILD_ARTGEN=ON >/dev/null
cmake --build "$build" --target artgen
QT_QPA_PLATFORM=offscreen "$build/tools/artgen/artgen" "$root/ui/res"
python3 "$here/check.py" "$root/ui/res"
