# Sourced by the desktop benchmarks (yakalama_bosta.sh, otomatik_oku_bench.sh): a private X server
# (1920x1440) with openbox, the loopback demo translation service, the stand-in game following
# $gecici/sohbet.txt (the demo chat), and helpers. Set `ad` (the benchmark's name, for messages)
# and `bin` (the folder with tarvix and sro_client.exe) before sourcing. Leaves DISPLAY, $gecici,
# $port, $oyun (the game's window), $xvfb_pid and the array `pidler` (ended on exit).

for arac in Xvfb openbox xdotool python3; do
  command -v "$arac" >/dev/null || { echo "$ad: $arac yok" >&2; exit 2; }
done

gecici=$(mktemp -d -t tarvix-bench.XXXXXX)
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
[ -n "$oyun" ] || { echo "$ad: sahte oyun penceresi gorunmedi" >&2; exit 1; }

# Starts `tarvix --panel` on the demo service with $gecici/tarvix as its folder (an ayar.json put
# there first is used); sets tarvix_pid.
tarvix_baslat() {
  mkdir -p "$gecici/tarvix"
  TARVIX_KLASOR="$gecici/tarvix" \
    TARVIX_GOOGLE_URL="http://127.0.0.1:$port/translate_a/single" \
    TARVIX_MYMEMORY_URL="http://127.0.0.1:$port/get" \
    TARVIX_GITHUB_API_URL="http://127.0.0.1:1" \
    "$bin/tarvix" --panel >"$gecici/tarvix.log" 2>&1 &
  tarvix_pid=$!
  pidler+=("$tarvix_pid")
}

# utime + stime of a process, in clock ticks (fields 14 and 15; the name in field 2 may hold
# blanks, so count from its closing parenthesis).
tik() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
# CPU of tarvix and of the X server over $sure seconds, as one line labelled $1.
olc() {
  local t0 x0 t1 x1
  t0=$(tik "$tarvix_pid"); x0=$(tik "$xvfb_pid")
  sleep "$sure"
  t1=$(tik "$tarvix_pid"); x1=$(tik "$xvfb_pid")
  awk -v a="$((t1 - t0))" -v b="$((x1 - x0))" -v hz="$hz" -v s="$sure" -v ad="$1" 'BEGIN {
    printf "%s: tarvix %.2f%% of one core (%.2f s CPU), X server %.2f%% (%.2f s), over %d s\n",
      ad, 100 * a / hz / s, a / hz, 100 * b / hz / s, b / hz, s }'
}
