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
for arac in Xvfb openbox xdotool python3; do
  command -v "$arac" >/dev/null || { echo "yakalama_bosta: $arac yok" >&2; exit 2; }
done

gecici=$(mktemp -d -t tarvix-bosta.XXXXXX)
pidler=()
temizle() {
  for p in "${pidler[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$gecici"
}
trap temizle EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 5 -screen 0 1920x1440x24 -nolisten tcp >"$gecici/xvfb.log" 2>&1 5>"$gecici/ekran" &
xvfb_pid=$!
pidler+=("$xvfb_pid")
for _ in $(seq 100); do [ -s "$gecici/ekran" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$gecici/ekran")"
openbox >"$gecici/openbox.log" 2>&1 &
pidler+=("$!")

python3 tools/demo/ceviri_sunucusu.py --port-dosyasi "$gecici/port" >/dev/null 2>&1 &
pidler+=("$!")
for _ in $(seq 100); do [ -s "$gecici/port" ] && break; sleep 0.1; done
port=$(head -n1 "$gecici/port")

cp tools/demo/sohbet.txt "$gecici/sohbet.txt"
"$bin/sro_client.exe" --sohbet "$gecici/sohbet.txt" >"$gecici/oyun.log" 2>&1 &
pidler+=("$!")
oyun=
for _ in $(seq 100); do
  oyun=$(xdotool search --name '^SRO_Client$' 2>/dev/null | head -n1) && [ -n "$oyun" ] && break
  sleep 0.1
done
[ -n "$oyun" ] || { echo "yakalama_bosta: sahte oyun penceresi gorunmedi" >&2; exit 1; }

mkdir -p "$gecici/tarvix"
TARVIX_KLASOR="$gecici/tarvix" \
  TARVIX_GOOGLE_URL="http://127.0.0.1:$port/translate_a/single" \
  TARVIX_MYMEMORY_URL="http://127.0.0.1:$port/get" \
  TARVIX_GITHUB_API_URL="http://127.0.0.1:1" \
  "$bin/tarvix" --panel >"$gecici/tarvix.log" 2>&1 &
tarvix_pid=$!
pidler+=("$tarvix_pid")
sleep 5

# utime + stime of a process, in clock ticks (fields 14 and 15; the name in field 2 may hold
# blanks, so count from its closing parenthesis).
tik() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
olc() {
  local t0 x0 t1 x1
  t0=$(tik "$tarvix_pid"); x0=$(tik "$xvfb_pid")
  sleep "$sure"
  t1=$(tik "$tarvix_pid"); x1=$(tik "$xvfb_pid")
  awk -v a="$((t1 - t0))" -v b="$((x1 - x0))" -v hz="$hz" -v s="$sure" -v ad="$1" 'BEGIN {
    printf "%s: tarvix %.2f%% of one core (%.2f s CPU), X server %.2f%% (%.2f s), over %d s\n",
      ad, 100 * a / hz / s, a / hz, 100 * b / hz / s, b / hz, s }'
}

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
  "$bin/bench_yakalama_x11" SRO_Client 10 50
fi
