#!/bin/sh
# Builds artgen in a scratch folder and redraws ui/res.
#   tools/artgen/build.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-${TMPDIR:-/tmp}/ostralin-artgen}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
QT_QPA_PLATFORM=offscreen "$build/artgen" "$root/ui/res"
python3 "$here/check.py" "$root/ui/res"
