#!/usr/bin/env bash
# Benchmark of the running overlay (not a test; run by hand on a quiet machine): start to visible
# panel, read hotkey to rows listed with a loopback translation service (median of 10, default chat
# box) and resident memory after start. It builds panel_bench with tarvix and the stand-in game in
# an optimised build folder and runs it on a private X server (1920x1440) with openbox.
#
#   tools/bench/panel_bench.sh [BUILD_FOLDER] [-- panel_bench arguments]
#
# BUILD_FOLDER defaults to build/bench (RelWithDebInfo, tests on, which the benchmark target needs).
set -euo pipefail
cd "$(dirname "$0")/../.."
klasor=build/bench
if [ $# -gt 0 ] && [ "$1" != "--" ]; then klasor=$1; shift; fi
[ "${1:-}" = "--" ] && shift

if [ ! -f "$klasor/CMakeCache.txt" ]; then
  cmake -S . -B "$klasor" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIX_TESTLER=ON >/dev/null
fi
cmake --build "$klasor" --target panel_bench -j2
echo "build type: $(grep -m1 '^CMAKE_BUILD_TYPE:' "$klasor/CMakeCache.txt" | cut -d= -f2)"

gunluk=$(mktemp -d)
Xvfb -displayfd 5 -screen 0 1920x1440x24 -nolisten tcp >"$gunluk/xvfb.log" 2>&1 5>"$gunluk/ekran" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$gunluk/ekran" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$gunluk/ekran")"
openbox >"$gunluk/openbox.log" 2>&1 &
wm_pid=$!
temizle() { kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true; rm -rf "$gunluk"; }
trap temizle EXIT
sleep 0.5

"$klasor/bin/panel_bench" "$@"
