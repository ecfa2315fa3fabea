#!/usr/bin/env bash
# Makes data/tessdata/sohbet.traineddata, the chat model of the line reader: an integer model (by
# default the chat model in data/tessdata, BASLANGIC=eng for Debian's stock English model) is turned
# back into floats (ondaliga_cevir.py) and trained further on synthetic game chat (sohbet_uret, six
# boxes in ten in the game's own look) with Tesseract's own training tools.
#
#   tools/egitim/egit.sh [ISLEM_KLASORU] [RESIM_SAYISI] [YINELEME]
#
# Defaults: /tmp/tarvix-egitim, 700 chat boxes (about 5,500 rows), 20,000 iterations; about an
# hour and a half on a 2-core machine. Of the checkpoints along the way (nokta/, one each
# KAYIT_ARALIGI iterations as nokta/ara_N.checkpoint), keep the one the generated check folders
# choose (sohbet_uret --kutu [--oyun], tools/bench/ocr_bench.py --ornekler), never the one that
# scores best on the sample images. At most IS_PARCACIGI (6) page makers run side by side; TOHUM
# (11) seeds the training boxes, so that a further round can draw other ones. Needs sohbet_uret built in build/ocr (cmake --build
# build/ocr --target sohbet_uret), or SOHBET_URET pointing at it. Measure the result with
# tools/bench/ocr_bench.py before committing it.
#
# Word lists, tried and left as they are (ocr_bench.py --ornekler on the generated check folders,
# oyun seed 5151 / duz seed 4343; exact lines, message character errors): the model carries none,
# and the reader adds eng's punctuation, word and number lists at load (capture/oku_model.h; the
# character sets are the same byte for byte), so the shipped reading already has a dictionary.
#   eng's three lists, as shipped          488/863  15.57 %  |  209/308  3.84 %
#   no lists at all                        480/863  17.39 %  |  205/308  4.41 %
#   eng's punctuation and numbers only     479/863  16.70 %  |  206/308  4.45 %
#   generator's own words instead of eng's 490/863  15.38 %  |  211/308  4.54 %, one row lost
#   eng's words and the generator's        491/863  15.11 %  |  212/308  4.34 %
# The generator's words come from the same word list as the check folders, so even these small
# gains flatter them, and both are worse on the plain look. language_model_penalty_non_dict_word,
# language_model_penalty_non_freq_dict_word, segment_penalty_dict_nonword / _garbage and
# load_system_dawg / load_freq_dawg set on the engine changed no reading: the LSTM beam search
# weighs dictionary words with constants built into libtesseract (a ratio of 2.25 and an offset of
# -0.085), and lstm_use_matrix=0 loads no lists, the second row above. Names and Arabizi-like
# words are missed alike with or without lists (247 / 253 of 942 names, 97 / 100 of 533 Arabizi
# words); what the lists mend is plain words (811 / 889 of 4,860 missed).
set -euo pipefail
KOK="$(cd "$(dirname "$0")/../.." && pwd)"
IS="${1:-/tmp/tarvix-egitim}"
RESIM="${2:-700}"
YINELEME="${3:-20000}"
URET="${SOHBET_URET:-$KOK/build/ocr/bin/sohbet_uret}"
ENG="${ENG_MODELI:-/usr/share/tesseract-ocr/5/tessdata/eng.traineddata}"
BASLANGIC="${BASLANGIC:-$KOK/data/tessdata/sohbet.traineddata}"
[ "$BASLANGIC" = eng ] && BASLANGIC="$ENG"
IS_PARCACIGI="${IS_PARCACIGI:-6}"
KAYIT_ARALIGI="${KAYIT_ARALIGI:-1000}"

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
for paket in tesseract-ocr tesseract-ocr-eng wamerican python3 \
             fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-urw-base35 \
             fonts-wine fonts-open-sans; do
  dpkg -s "$paket" >/dev/null 2>&1 || $SUDO apt-get install -y "$paket"
done
[ -x "$URET" ] || { echo "sohbet_uret yok: $URET (cmake --build build/ocr --target sohbet_uret)" >&2; exit 1; }
[ -f "$ENG" ] || { echo "eng modeli yok: $ENG" >&2; exit 1; }

rm -rf "$IS"
mkdir -p "$IS"/egitim "$IS"/deneme "$IS"/nokta "$IS"/model
cd "$IS"

# Rows for training, and rows from another seed for the error rate the trainer reports.
"$URET" egitim "$RESIM" "${TOHUM:-11}" /usr/share/dict/words
"$URET" deneme $((RESIM / 12 + 1)) 99 /usr/share/dict/words
# One OpenMP thread per tesseract: two processes side by side instead of spinning teams.
ls egitim/*.png deneme/*.png | OMP_THREAD_LIMIT=1 xargs -P"$IS_PARCACIGI" -I{} \
  sh -c 'f={}; tesseract "$f" "${f%.png}" --psm 13 lstm.train >/dev/null 2>&1'
ls egitim/*.lstmf > egitim.txt
ls deneme/*.lstmf > deneme.txt

cp "$ENG" eng.traineddata
cp "$BASLANGIC" baslangic.traineddata
combine_tessdata -e baslangic.traineddata baslangic.lstm >/dev/null
python3 "$KOK/tools/egitim/ondaliga_cevir.py" baslangic.lstm baslangic_ondalik.lstm

# A small learning rate: the model already reads English; it learns the chat's fonts. Training goes
# in steps of KAYIT_ARALIGI iterations, each step's checkpoint kept for the choice.
# lstmtraining at times aborts on its way out after it has written the step's checkpoint (a glibc
# assertion in thread priorities, seen under nice): a step counts when its checkpoint is newer than
# the step's start, so that such an exit neither ends the round nor is taken for a written step.
onceki=baslangic_ondalik.lstm
for ((adim = KAYIT_ARALIGI; adim <= YINELEME; adim += KAYIT_ARALIGI)); do
  touch adim_basi
  lstmtraining --continue_from "$onceki" --traineddata eng.traineddata \
    --model_output nokta/sohbet --learning_rate 0.0001 \
    --train_listfile egitim.txt --eval_listfile deneme.txt \
    --max_iterations "$adim" --target_error_rate 0.001 || echo "lstmtraining $? ile bitti (adim $adim)" >&2
  [ nokta/sohbet_checkpoint -nt adim_basi ] || { echo "adim $adim kaydi yazilmadi" >&2; exit 1; }
  cp nokta/sohbet_checkpoint "nokta/ara_$adim.checkpoint"
  onceki=nokta/sohbet_checkpoint
done
SECILEN="${SECILEN:-nokta/sohbet_checkpoint}"
lstmtraining --stop_training --convert_to_int --continue_from "$SECILEN" \
  --traineddata eng.traineddata --model_output tam.traineddata

# Only the network, its character set and coder: the reader adds eng's word lists at load from the
# eng model beside it, so the file stays about 400 KB instead of carrying another 4 MB copy.
combine_tessdata -u tam.traineddata model/tam. >/dev/null
for parca in lstm lstm-unicharset lstm-recoder; do cp "model/tam.$parca" "model/sohbet.$parca"; done
printf 'tarvix-sohbet:%s:eng+%s-yineleme' "$(date +%Y%m%d)" "$YINELEME" > model/sohbet.version
combine_tessdata model/sohbet. >/dev/null
echo "$IS/model/sohbet.traineddata -> $KOK/data/tessdata/sohbet.traineddata olarak kopyalayin"
