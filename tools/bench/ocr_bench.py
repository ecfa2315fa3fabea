#!/usr/bin/env python3
"""OCR benchmark: runs `--resim-oku` over the chat sample folders and compares with their truth.json.

Default folders: the three public families ocr-ornekleri, -zor and -oyun of the shared folder beside
the checkout (or beside its worktree folder). With
--denetim, also two generated check folders drawn afresh by sohbet_uret (beside the reader, or
--uretici): the game's own look (seed 5151, 120 boxes) and the plain look (seed 4343, 40 boxes),
which nobody tunes on the samples with.

A truth line counts as read exactly when an output line of the same image has the same sender,
the same channel ignoring case and the same message with blank runs collapsed; lines are paired in
order (longest common subsequence), so a line read twice counts once. For each folder, side by
side: the exact share; lines found against truth lines (the lines read plus those the reader found
but dropped under its confidence threshold, continuation rows joined on both sides), which shows
rows merged, split or lost apart from how well they were read; the character error rate of the
messages (edit distance of each image's messages, one per line, over the truth's length); the
median and 90th percentile `sure_ms` per image (one image read at a time); the images on which
the reader found as many lines as the truth has; and, in a fresh process of its own, the first read
of the folder's first image against a second read of the same image (the engine warms up in the
background first, as it does while a player starts the game; the warm-up's time is shown too).
With --ayrinti, every line that was missed.

    tools/bench/ocr_bench.py [--ikili build/x/bin/tarvix-resim-oku] [--ornekler KLASOR]... [--denetim]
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


def duzenleme_uzakligi(a, b):
    onceki = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        simdi = [i]
        for j, cb in enumerate(b, 1):
            simdi.append(min(onceki[j] + 1, simdi[j - 1] + 1, onceki[j - 1] + (ca != cb)))
        onceki = simdi
    return onceki[-1]


def mesajlar(satirlar):
    return "\n".join(anahtar(s)[2] for s in satirlar)


def ikili_bul():
    for aday in ("build/linux-release/bin/tarvix-resim-oku", "build/ocr/bin/tarvix-resim-oku",
                 "build/lead/bin/tarvix"):
        yol = os.path.join(KOK, aday)
        if os.path.exists(yol):
            return yol
    sys.exit("tarvix-resim-oku bulunamadi; --ikili ile verin")


def yuzdelik(degerler, oran):
    sirali = sorted(degerler)
    return sirali[min(len(sirali) - 1, int(round(oran * (len(sirali) - 1))))]


def oku(ikili, dosyalar):
    """The reader's JSON objects for the images, in a fresh process with a settings file of its own,
    so that the figures are those of the defaults."""
    with tempfile.TemporaryDirectory() as ayar_klasoru:
        ortam = dict(os.environ, TARVIX_KLASOR=ayar_klasoru, QT_LOGGING_RULES="tarvix.oku.info=false")
        cikti = subprocess.run([ikili, "--resim-oku", *dosyalar], capture_output=True, text=True, env=ortam)
    if cikti.returncode != 0:
        sys.stderr.write(cikti.stderr)
        sys.exit(f"okuyucu {cikti.returncode} ile bitti")
    return [json.loads(satir) for satir in cikti.stdout.splitlines()]


def klasoru_olc(ikili, klasor, ayrinti):
    dogrular = json.load(open(os.path.join(klasor, "truth.json"), encoding="utf-8"))
    dosyalar = [os.path.join(klasor, ad) for ad in sorted(dogrular)]
    ilk, ikinci = oku(ikili, [dosyalar[0], dosyalar[0]])

    o = {"resim": 0, "satir": 0, "tam": 0, "bulunan": 0, "dusuk": 0, "hata": 0, "harf": 0, "sureler": [],
         "tam_bulunan_resim": 0, "ilk": ilk["sure_ms"], "ikinci": ikinci["sure_ms"],
         "isinma": ilk.get("isinma_ms", 0.0)}
    for sonuc in oku(ikili, dosyalar):
        ad = os.path.basename(sonuc["dosya"])
        dogru = dogrular[ad]
        bulunan = eslesen(dogru, sonuc["satirlar"])
        o["resim"] += 1
        o["satir"] += len(dogru)
        o["tam"] += len(bulunan)
        bulunan_satir = len(sonuc["satirlar"]) + sonuc.get("dusuk_guvenli_satir", 0)
        o["bulunan"] += bulunan_satir
        o["tam_bulunan_resim"] += bulunan_satir == len(dogru)
        o["dusuk"] += sonuc.get("dusuk_guvenli_satir", 0)
        o["hata"] += duzenleme_uzakligi(mesajlar(dogru), mesajlar(sonuc["satirlar"]))
        o["harf"] += len(mesajlar(dogru))
        o["sureler"].append(sonuc["sure_ms"])
        if ayrinti:
            for i, d in enumerate(dogru):
                if i not in bulunan:
                    print(f"{ad}: kacirilan {anahtar(d)}")
            for s in sonuc["satirlar"]:
                if anahtar(s) not in {anahtar(d) for d in dogru}:
                    print(f"{ad}:   okunan {anahtar(s)} guven={s['guven']}")
    return o


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--ikili")
    p.add_argument("--ornekler", action="append",
                   help="sample folder (images and truth.json); may be repeated; default: both shared folders")
    p.add_argument("--denetim", action="store_true", help="also the two generated check folders")
    p.add_argument("--uretici", help="sohbet_uret for --denetim; default: beside the reader")
    p.add_argument("--ayrinti", action="store_true")
    args = p.parse_args()

    ikili = args.ikili or ikili_bul()
    # The shared folder beside the checkout (/work/main) or beside its worktree folder (/work/wt/x).
    ortak = next((k for k in (os.path.join(os.path.dirname(KOK), "shared"),
                              os.path.join(os.path.dirname(os.path.dirname(KOK)), "shared"))
                  if os.path.isdir(os.path.join(k, "ocr-ornekleri"))), os.path.join(os.path.dirname(KOK), "shared"))
    klasorler = args.ornekler or [os.path.join(ortak, ad)
                                  for ad in ("ocr-ornekleri", "ocr-ornekleri-zor", "ocr-ornekleri-oyun")]
    with tempfile.TemporaryDirectory() as gecici:
        if args.denetim:
            uretici = args.uretici or os.path.join(os.path.dirname(ikili), "sohbet_uret")
            for ad, gorunum, tohum, sayi in (("denetim-oyun", "--oyun", 5151, 120), ("denetim-duz", "--duz", 4343, 40)):
                klasor = os.path.join(gecici, ad)
                os.makedirs(klasor)
                subprocess.run([uretici, "--kutu", gorunum, klasor, str(sayi), str(tohum), "/usr/share/dict/words"],
                               check=True, capture_output=True)
                klasorler.append(klasor)
        olcumler = []
        for k in klasorler:
            if args.ayrinti:
                print(f"== {k}")
            olcumler.append(klasoru_olc(ikili, k, args.ayrinti))

    satirlar = [
        ("resim", lambda o: f"{o['resim']}"),
        ("tam dogru satir", lambda o: f"{o['tam']}/{o['satir']} ({100.0 * o['tam'] / max(1, o['satir']):.1f} %)"),
        ("bulunan/dogru satir", lambda o: f"{o['bulunan']}/{o['satir']} ({100.0 * o['bulunan'] / max(1, o['satir']):.1f} %)"),
        ("  guven alti atlanan", lambda o: f"{o['dusuk']}"),
        ("mesaj harf hatasi", lambda o: f"{100.0 * o['hata'] / max(1, o['harf']):.2f} %"),
        ("sure_ms medyan", lambda o: f"{statistics.median(o['sureler']):.0f}"),
        ("sure_ms 90. yuzdelik", lambda o: f"{yuzdelik(o['sureler'], 0.9):.0f}"),
        ("satiri tam bulunan resim", lambda o: f"{o['tam_bulunan_resim']}/{o['resim']}"),
        ("ilk okuma / ikinci ms", lambda o: f"{o['ilk']:.0f} / {o['ikinci']:.0f}"),
        ("  isinma ms", lambda o: f"{o['isinma']:.0f}"),
    ]
    genislik = max(22, *(len(os.path.basename(k.rstrip("/"))) + 2 for k in klasorler))
    print(f"{'':22}" + "".join(f"{os.path.basename(k.rstrip('/')):>{genislik}}" for k in klasorler))
    for ad, bicim in satirlar:
        print(f"{ad:22}" + "".join(f"{bicim(o):>{genislik}}" for o in olcumler))


if __name__ == "__main__":
    main()
