#!/usr/bin/env python3
"""OCR benchmark: runs `--resim-oku` over the chat samples and compares with truth.json.

A truth line counts as read exactly when an output line of the same image has the same sender,
the same channel ignoring case and the same message with blank runs collapsed; lines are paired in
order (longest common subsequence), so a line read twice counts once. Prints the exact share, the
median and mean `sure_ms` per image, and with --ayrinti every line that was missed.

    tools/bench/ocr_bench.py [--ikili build/x/bin/tarvix-resim-oku] [--ornekler ../shared/ocr-ornekleri]
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

KOK = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def anahtar(satir):
    kanal = satir.get("kanal")
    return (satir.get("isim"), kanal.lower() if kanal is not None else None,
            re.sub(r"\s+", " ", satir.get("mesaj") or "").strip())


def eslesen(dogru, okunan):
    """Longest common subsequence of the two key lists: the truth lines read exactly."""
    a = [anahtar(s) for s in dogru]
    b = [anahtar(s) for s in okunan]
    t = [[0] * (len(b) + 1) for _ in range(len(a) + 1)]
    for i in range(len(a) - 1, -1, -1):
        for j in range(len(b) - 1, -1, -1):
            t[i][j] = t[i + 1][j + 1] + 1 if a[i] == b[j] else max(t[i + 1][j], t[i][j + 1])
    bulunan, i, j = set(), 0, 0
    while i < len(a) and j < len(b):
        if a[i] == b[j]:
            bulunan.add(i)
            i, j = i + 1, j + 1
        elif t[i + 1][j] >= t[i][j + 1]:
            i += 1
        else:
            j += 1
    return bulunan


def ikili_bul():
    for aday in ("build/ocr/bin/tarvix-resim-oku", "build/lead/bin/tarvix"):
        yol = os.path.join(KOK, aday)
        if os.path.exists(yol):
            return yol
    sys.exit("tarvix-resim-oku bulunamadi; --ikili ile verin")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--ikili")
    p.add_argument("--ornekler", default=os.path.join(os.path.dirname(KOK), "shared", "ocr-ornekleri"))
    p.add_argument("--ayrinti", action="store_true")
    args = p.parse_args()

    ikili = args.ikili or ikili_bul()
    dogrular = json.load(open(os.path.join(args.ornekler, "truth.json"), encoding="utf-8"))
    dosyalar = [os.path.join(args.ornekler, ad) for ad in sorted(dogrular)]
    komut = [ikili, "--resim-oku", *dosyalar]
    # A settings file of its own, so the figures are those of the defaults.
    with tempfile.TemporaryDirectory() as klasor:
        ortam = dict(os.environ, TARVIX_KLASOR=klasor)
        cikti = subprocess.run(komut, capture_output=True, text=True, env=ortam)
    if cikti.returncode != 0:
        sys.stderr.write(cikti.stderr)
        sys.exit(f"okuyucu {cikti.returncode} ile bitti")

    toplam = dogru_sayisi = 0
    sureler = []
    for satir in cikti.stdout.splitlines():
        sonuc = json.loads(satir)
        ad = os.path.basename(sonuc["dosya"])
        dogru = dogrular[ad]
        bulunan = eslesen(dogru, sonuc["satirlar"])
        toplam += len(dogru)
        dogru_sayisi += len(bulunan)
        sureler.append(sonuc["sure_ms"])
        if args.ayrinti:
            for i, d in enumerate(dogru):
                if i not in bulunan:
                    print(f"{ad}: kacirilan {anahtar(d)}")
            for s in sonuc["satirlar"]:
                if anahtar(s) not in {anahtar(d) for d in dogru}:
                    print(f"{ad}:   okunan {anahtar(s)} guven={s['guven']}")

    print(f"resim: {len(sureler)}  satir: {toplam}  tam dogru: {dogru_sayisi} "
          f"({100.0 * dogru_sayisi / max(1, toplam):.1f} %)")
    print(f"sure_ms medyan: {statistics.median(sureler):.0f}  ortalama: {statistics.mean(sureler):.0f}  "
          f"en cok: {max(sureler):.0f}")


if __name__ == "__main__":
    main()
