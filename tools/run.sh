#!/usr/bin/env bash
# Builds the program and starts it, optionally with a configuration file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$top/build"
args=()
[ $# -gt 0 ] && args=("$(realpath "$1")")
# The window icon is read from images/ relative to the working directory.
cd "$top/resources"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running VornaService under Xvfb (virtual display)."
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$top/build/VornaService" "${args[@]}"
fi
exec "$top/build/VornaService" "${args[@]}"
