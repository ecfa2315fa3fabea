#!/usr/bin/env bash
# Idle cost of the running overlay beside the stand-in game (a measurement, not a test; run by
# hand on a quiet machine): CPU time of `tarvix --panel` and of the X server, from
# /proc/PID/stat utime + stime, over SECONDS with no read yet, and again over SECONDS after one
# read (Alt+O), which is when the capture of the game window is first opened. Runs on a private
# X server (1920x1440) with openbox, the demo chat and the loopback demo translation service.
#
#   tools/bench/yakalama_bosta.sh [BIN_FOLDER] [SECONDS]
#
# BIN_FOLDER holds tarvix and sro_client.exe (default build/linux-release/bin, made with
# `cmake --build --preset linux-release --target tarvix sahte_oyun bench_yakalama_x11`); SECONDS
# defaults to 60. When bench_yakalama_x11 is there too, it runs last on the same game window (with
# tarvix ended): idle CPU of an open session and the time from a request to its frame.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$(realpath "${1:-build/linux-release/bin}")
sure=${2:-60}
ad=yakalama_bosta
source tools/bench/masaustu_ortami.sh
tarvix_baslat
sleep 5

olc "before any read"
xdotool windowactivate --sync "$oyun"
sleep 1
xdotool key alt+o
# The read's own work (OCR, translation) is over well within this.
sleep 8
ls "$gecici/tarvix/kayitlar"/*.jsonl >/dev/null 2>&1 || echo "yakalama_bosta: okuma kaydi yok; okuma olmadi mi?" >&2
olc "after one read"

if [ -x "$bin/bench_yakalama_x11" ]; then
  kill "$tarvix_pid" 2>/dev/null || true
  wait "$tarvix_pid" 2>/dev/null || true
  sleep 1
  "$bin/bench_yakalama_x11" "$(xdotool search --name "^SRO_Client$" | head -1)" 10 50
fi
