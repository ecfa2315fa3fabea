#!/usr/bin/env bash
# Automatic reading's cost and speed beside the stand-in game (a measurement, not a test; run by
# hand on a quiet machine): with the game in front,
#   1. CPU of `tarvix --panel` and of the X server over SECONDS, from /proc/PID/stat utime + stime,
#      first with otomatik_oku off, then on (after the chat shown at the start has been read)
#      while the chat does not change;
#   2. the time from appending a line to the game's chat file to its record in the activity log
#      (written beside the row), for LINES lines, one every 5 to 6 s (the random part spreads the
#      lines over the phase of the one-second looks): each, the median and the worst.
# The stand-in game looks at its file every 150 ms, which is part of the figure.
#
#   tools/bench/otomatik_oku_bench.sh [BIN_FOLDER] [SECONDS] [LINES]
#
# BIN_FOLDER holds tarvix and sro_client.exe (default build/linux-release/bin, made with
# `cmake --build --preset linux-release --target tarvix sahte_oyun`); SECONDS defaults to 60,
# LINES to 12 (at most 12: the benchmark has 12 distinct sentences).
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$(realpath "${1:-build/linux-release/bin}")
sure=${2:-60}
satir=${3:-12}
ad=otomatik_oku_bench
source tools/bench/masaustu_ortami.sh

tarvix_baslat
sleep 3
xdotool windowactivate --sync "$oyun"
sleep 2
olc "automatic reading off"
# Switched on through the settings file, replaced in one step: tarvix watches its folder.
python3 - "$gecici/tarvix/ayar.json" <<'PY'
import json, os, sys
with open(sys.argv[1], encoding="utf-8") as f:
    a = json.load(f)
a["otomatik_oku"] = True
with open(sys.argv[1] + ".yeni", "w", encoding="utf-8") as f:
    json.dump(a, f, ensure_ascii=False, indent=2)
os.replace(sys.argv[1] + ".yeni", sys.argv[1])
PY
# The chat shown at the start is read within a few looks; then it stands still.
for _ in $(seq 60); do ls "$gecici/tarvix/kayitlar"/*.jsonl >/dev/null 2>&1 && break; sleep 0.5; done
ls "$gecici/tarvix/kayitlar"/*.jsonl >/dev/null 2>&1 || { echo "$ad: ilk okuma olmadi" >&2; exit 1; }
sleep 3

olc "automatic reading, chat unchanged"

python3 - "$gecici/sohbet.txt" "$gecici/tarvix/kayitlar" "$satir" <<'PY'
import glob, json, random, statistics, sys, time
sohbet, kayitlar, adet = sys.argv[1], sys.argv[2], int(sys.argv[3])

def kaynaklar():
    v = []
    for yol in glob.glob(kayitlar + "/*.jsonl"):
        with open(yol, encoding="utf-8") as f:
            v += [json.loads(s).get("kaynak", "") for s in f if s.strip()]
    return v

# Lines unlike each other and unlike the demo chat: near-copies of a line already read are not new.
SOZLER = ["does anyone sell a purple elixir", "meet me near the donwhang stable", "who has a spare horse",
          "the tiger woman spawned again", "buying arrows for a fair price", "party needs one more cleric",
          "please wait for the tank", "where do the bandits camp", "union war starts at nine",
          "selling a blue sword plus seven", "looking for a trade escort", "the fortress gate is open"]
# A second round of the same sentences would be near-copies, which are rightly not read again.
adet = min(adet, len(SOZLER))
sureler = []
for i in range(adet):
    metin = SOZLER[i]
    # Any new record counts: OCR may read a letter differently, which is not this figure's concern.
    once = len(kaynaklar())
    with open(sohbet, "a", encoding="utf-8") as f:
        f.write(f"Zed(All):{metin}\n")
    t0 = time.monotonic()
    while len(kaynaklar()) <= once:
        if time.monotonic() - t0 > 10:
            print(f"line {i}: not read within 10 s")
            break
        time.sleep(0.02)
    else:
        sureler.append(time.monotonic() - t0)
        okunan = kaynaklar()[-1]
        print(f"line {i}: {sureler[-1]:.2f} s" + ("" if okunan == metin else f" (read as {okunan!r})"))
    # 5 s apart, plus a random part of the look's period: each line meets the one-second looks
    # at another phase, so the figures span the wait for the next look.
    time.sleep(max(0.0, 5 + random.random() - (time.monotonic() - t0)))
if sureler:
    print(f"new line to logged row: median {statistics.median(sureler):.2f} s, worst {max(sureler):.2f} s, "
          f"{len(sureler)}/{adet} read")
PY
