#!/usr/bin/env bash
# Makes data/ag/sohbet.ag, the chat recognition network: row pages of synthetic chat drawn by
# sohbet_uret --ag (six boxes in ten in the game's own look, the rest plain; the reader's own crop,
# row finding and row pages), then ag_egit.py trains the network from scratch on them.
#
#   tools/egitim/ag/egit_ag.sh [ISLEM_KLASORU] [DAKIKA] [KLASOR_SAYISI]
#
# Defaults: /tmp/tarvix-ag, 75 minutes of training, 28 folders of 1,000 boxes (about 320,000 row
# pages, seeds 20001 on; the rows for the error rate printed along the way come from seed 30001).
# Training goes from a learning rate of 1.5e-3 down a cosine over DAKIKA, on every page (the
# enclosed pages of outlined rows too). DEVAM=CHECKPOINT.pt goes on from a checkpoint instead,
# from ORAN down; TOHUM moves the folders' seeds.
# The shipped model was made in four runs on a 15-core machine (IS_PARCACIGI=9). First these
# defaults from scratch, about 45,000 steps, on pages drawn from luma, with 16, 32, 64 and 96
# channels and 128 features. Then, once the network's
# pages chose their source by the glyph cores (so that item links of another colour stay on the
# page), 100 minutes from the first run's checkpoint on 56 fresh folders (DEVAM takes an absolute
# path: the training runs in ISLEM_KLASORU):
#   TOHUM=20100 DEVAM=/path/to/first_run.pt ORAN=1e-3 egit_ag.sh /tmp/tarvix-ag 100 56
# and of its checkpoints from step 52,000 on, the check folders chose step 52,000 (555 / 218 lines
# exact with Tesseract beside it, against 548 / 216 for the first run's network on the same
# pages, and 545-548 / 221-222 for the later checkpoints and their mean). Then the network was
# widened to today's 16, 32, 80 and 128 channels and 160 features (ag_egit.py widens a narrower
# checkpoint so that it starts reading as before) and trained 85 minutes on 56 fresh folders:
#   TOHUM=20200 DEVAM=/path/to/second_run.pt ORAN=1e-3 egit_ag.sh /tmp/tarvix-ag 85 56
# and of its checkpoints from step 36,000 on, the check folders chose step 40,000 (574 / 224 lines
# exact, against 566 / 223 for the second run's network; 564-571 / 220-224 for the others, and
# 567 / 222 for the mean of steps 40,000 to the last). Last, once sohbet_uret drew a third of its
# words short (as chat has them) and spaced words tighter at times, 70 minutes on 56 fresh folders:
#   TOHUM=20300 DEVAM=/path/to/third_run.pt ORAN=7e-4 egit_ag.sh /tmp/tarvix-ag 70 56
# and of its checkpoints from step 36,000 on, the check folders of both generators (the earlier
# one's and today's, same seeds) chose step 50,000 (847 and 822 lines exact of 1,171 and 1,194,
# against 841 and 804 for the third run's network; 832-844 and 812-822 for the others; 1,628 of
# 2,291 on the tuning folders, against 1,631). Its PyTorch checkpoint is tools/egitim/ag/sohbet_ag.pt.
# Every 2,000 steps a checkpoint is written as nokta/nokta_ADIM.ag:
# keep the one the generated check folders choose through the whole reader (copy it to
# build/<preset>/bin/ag/sohbet.ag and run tools/bench/ocr_bench.py --denetim), never one chosen on
# a sample folder. Needs sohbet_uret built (cmake --build build/linux-release --target
# sohbet_uret), or SOHBET_URET pointing at it.
set -euo pipefail
KOK="$(cd "$(dirname "$0")/../../.." && pwd)"
IS="${1:-/tmp/tarvix-ag}"
DAKIKA="${2:-75}"
KLASOR="${3:-28}"
URET="${SOHBET_URET:-$KOK/build/linux-release/bin/sohbet_uret}"
IS_PARCACIGI="${IS_PARCACIGI:-9}"
TOHUM="${TOHUM:-20000}"   # folder i is drawn with seed TOHUM + i
DEVAM="${DEVAM:-}"        # a PyTorch checkpoint to go on from instead of starting from scratch
ORAN="${ORAN:-1.5e-3}"

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
for paket in python3-torch python3-pil python3-numpy libopenblas0-pthread wamerican \
             fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-urw-base35 fonts-wine fonts-open-sans; do
  dpkg -s "$paket" >/dev/null 2>&1 || $SUDO apt-get install -y "$paket"
done
[ -x "$URET" ] || { echo "sohbet_uret yok: $URET" >&2; exit 1; }

mkdir -p "$IS"
cd "$IS"
for i in $(seq 1 "$KLASOR"); do
  mkdir -p "p$i"
  QT_QPA_PLATFORM=offscreen "$URET" --ag "p$i" 1000 $((TOHUM + i)) /usr/share/dict/words > "p$i.log" 2>&1 &
  # At most IS_PARCACIGI generators side by side.
  while [ "$(jobs -rp | wc -l)" -ge "$IS_PARCACIGI" ]; do sleep 1; done
done
mkdir -p d1
QT_QPA_PLATFORM=offscreen "$URET" --ag d1 300 30001 /usr/share/dict/words > d1.log 2>&1
wait

# Debian's torch multiplies the fully connected layers through the system BLAS: one BLAS thread
# each, so that OpenBLAS's threads do not fight torch's own.
OPENBLAS_NUM_THREADS=1 /usr/bin/python3 "$KOK/tools/egitim/ag/ag_egit.py" \
  --egitim p[0-9]* --deneme d1 --cikti nokta --dakika "$DAKIKA" --is-parcacigi "$IS_PARCACIGI" \
  --kayit 2000 --oran "$ORAN" ${DEVAM:+--devam "$DEVAM"}
echo "secilen nokta/nokta_ADIM.ag -> $KOK/data/ag/sohbet.ag, nokta_ADIM.pt -> $KOK/tools/egitim/ag/sohbet_ag.pt"
