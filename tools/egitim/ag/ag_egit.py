#!/usr/bin/env python3
"""Trains the chat recognition network (ag_model.py) on row pages written by
`sohbet_uret --ag` (PNG and .gt.txt pairs), with CTC.

  ag_egit.py --egitim DIR [DIR ...] --deneme DIR --cikti DIR [--dakika N] [--is-parcacigi N]
             [--devam CHECKPOINT.pt] [--oran LR]

--devam goes on from a checkpoint; one of a narrower network (fewer channels or features, the
same layers) is widened first so that the network starts reading as it did (ag_model.genislet).

Every --kayit steps the character error rate on the --deneme rows (another seed) is printed and a
checkpoint kept as CIKTI/nokta_ADIM.pt, exported as CIKTI/nokta_ADIM.ag (ag_disa_aktar.py). Keep
the checkpoint that the generated check folders choose through the whole reader
(tools/bench/ocr_bench.py --ornekler), never one chosen on a sample folder.
Needs Debian's python3-torch, python3-pil and python3-numpy.
"""

import argparse
import glob
import math
import os
import random
import sys
import time
from concurrent.futures import ProcessPoolExecutor

import numpy as np
import torch
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ag_model as M  # noqa: E402
import ag_disa_aktar  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from ocr_bench import duzenleme_uzakligi  # noqa: E402

SINIF = {c: i + 1 for i, c in enumerate(M.KARAKTERLER)}


def _oku(gt):
    metin = open(gt, encoding="utf-8").read().rstrip("\n")
    if not metin or any(c not in SINIF for c in metin):
        return None
    png = gt[: -len(".gt.txt")] + ".png"
    p = np.asarray(Image.open(png).convert("L"), dtype=np.uint8)
    if p.shape[0] != M.YUKSEKLIK:
        return None
    murekkep = 255 - p
    kenar = np.zeros((M.YUKSEKLIK, M.KENAR), np.uint8)
    murekkep = np.concatenate([kenar, murekkep, kenar], axis=1)
    # CTC needs a column for each character and one between repeated ones.
    gerek = len(metin) + sum(1 for a, b in zip(metin, metin[1:]) if a == b)
    if M.SohbetAgi.sutun_sayisi(murekkep.shape[1]) < gerek:
        return None
    return murekkep, metin


def yukle(klasorler, en_cok=None, cevrilisiz=False):
    dosyalar = []
    for k in klasorler:
        dosyalar += sorted(glob.glob(os.path.join(k, "*.gt.txt")))
    if cevrilisiz:
        dosyalar = [d for d in dosyalar if not d.endswith("c.gt.txt")]
    if en_cok and len(dosyalar) > en_cok:
        random.Random(1).shuffle(dosyalar)
        dosyalar = dosyalar[:en_cok]
    with ProcessPoolExecutor(8) as ex:
        ornekler = [o for o in ex.map(_oku, dosyalar, chunksize=256) if o is not None]
    return ornekler


def yiginlar(ornekler, yigin, karistir=True):
    """Batches of rows of similar width, so that little padding is computed."""
    sira = sorted(range(len(ornekler)), key=lambda i: ornekler[i][0].shape[1])
    parcalar = [sira[i : i + yigin] for i in range(0, len(sira), yigin)]
    if karistir:
        random.shuffle(parcalar)
    return parcalar


def tensorle(ornekler, idx):
    g = max(ornekler[i][0].shape[1] for i in idx)
    g += g % 2
    x = np.zeros((len(idx), 1, M.YUKSEKLIK, g), np.float32)
    uzunluk, hedef, hedef_uzunluk = [], [], []
    for j, i in enumerate(idx):
        m, metin = ornekler[i]
        x[j, 0, :, : m.shape[1]] = m / 255.0
        uzunluk.append(m.shape[1])
        hedef += [SINIF[c] for c in metin]
        hedef_uzunluk.append(len(metin))
    return (torch.from_numpy(x), torch.tensor(uzunluk), torch.tensor(hedef), torch.tensor(hedef_uzunluk))


def olc(model, ornekler):
    model.eval()
    hata = toplam = dogru = 0
    with torch.no_grad():
        for idx in yiginlar(ornekler, 64, karistir=False):
            x, u, _, _ = tensorle(ornekler, idx)
            lp = model(x, u)
            for j, i in enumerate(idx):
                metin, _ = M.coz(lp[:, j], M.SohbetAgi.sutun_sayisi(int(u[j])))
                dogrusu = ornekler[i][1]
                hata += duzenleme_uzakligi(metin, dogrusu)
                toplam += len(dogrusu)
                dogru += metin == dogrusu
    model.train()
    return hata / max(1, toplam), dogru / max(1, len(ornekler))


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--egitim", nargs="+", required=True)
    a.add_argument("--deneme", required=True)
    a.add_argument("--cikti", required=True)
    a.add_argument("--dakika", type=float, default=60)
    a.add_argument("--is-parcacigi", type=int, default=8)
    a.add_argument("--yigin", type=int, default=32)
    a.add_argument("--kayit", type=int, default=1000)
    a.add_argument("--oran", type=float, default=1e-3)
    a.add_argument("--en-cok", type=int, default=0, help="at most this many training rows")
    a.add_argument("--devam", help="checkpoint to go on from")
    a.add_argument("--tohum", type=int, default=1)
    a.add_argument("--yatay-adim", type=int, choices=(1, 2), default=2,
                   help="input columns per output column (1: no pooling across)")
    a.add_argument("--cevrilisiz", action="store_true", help="leave out the enclosed pages (NAMEc.png)")
    o = a.parse_args()
    if o.yatay_adim == 1:
        M.HAVUZLAR = ((2, 1), (2, 1), (2, 1), (1, 1))
    random.seed(o.tohum)
    torch.manual_seed(o.tohum)
    torch.set_num_threads(o.is_parcacigi)
    os.makedirs(o.cikti, exist_ok=True)

    t0 = time.time()
    egitim = yukle(o.egitim, o.en_cok or None, o.cevrilisiz)
    deneme = yukle([o.deneme], 3000, o.cevrilisiz)
    print(f"{len(egitim)} egitim, {len(deneme)} deneme satiri ({time.time() - t0:.0f} s)", flush=True)

    model = M.SohbetAgi()
    if o.devam:
        durum = torch.load(o.devam)
        if all(durum[ad].shape == t.shape for ad, t in model.state_dict().items()):
            model.load_state_dict(durum)
        else:
            M.genislet(model, durum)  # a narrower network's checkpoint: go on from what it reads
        cer, satir = olc(model, deneme)
        print(f"DENEME baslangic: karakter hatasi {100 * cer:.2f} %, dogru satir {100 * satir:.1f} %", flush=True)
    eniyilestirici = torch.optim.AdamW(model.parameters(), lr=o.oran, weight_decay=1e-4)
    ctc = torch.nn.CTCLoss(blank=0, zero_infinity=True)
    bitis = time.time() + o.dakika * 60
    adim = 0
    kayip_ort = None
    baslangic = time.time()
    while time.time() < bitis:
        for idx in yiginlar(egitim, o.yigin):
            kalan = max(0.0, (bitis - time.time()) / (bitis - baslangic))
            # Warm up for 300 steps, then a cosine down to a twentieth over the time left.
            oran = o.oran * min(1.0, (adim + 1) / 300) * (0.05 + 0.95 * 0.5 * (1 - math.cos(math.pi * kalan)))
            for g in eniyilestirici.param_groups:
                g["lr"] = oran
            x, u, h, hu = tensorle(egitim, idx)
            lp = model(x, u)
            kayip = ctc(lp, h, torch.tensor([M.SohbetAgi.sutun_sayisi(int(w)) for w in u]), hu)
            eniyilestirici.zero_grad()
            kayip.backward()
            torch.nn.utils.clip_grad_norm_(model.parameters(), 5.0)
            eniyilestirici.step()
            adim += 1
            kayip_ort = kayip.item() if kayip_ort is None else 0.98 * kayip_ort + 0.02 * kayip.item()
            if adim % 100 == 0:
                print(f"adim {adim} kayip {kayip_ort:.4f} oran {oran:.2e} {time.time() - t0:.0f} s", flush=True)
            son = time.time() >= bitis
            if adim % o.kayit == 0 or son:
                cer, satir = olc(model, deneme)
                yol = os.path.join(o.cikti, f"nokta_{adim}")
                torch.save(model.state_dict(), yol + ".pt")
                ag_disa_aktar.yaz(model, yol + ".ag")
                print(f"DENEME adim {adim}: karakter hatasi {100 * cer:.2f} %, dogru satir {100 * satir:.1f} %", flush=True)
            if son:
                break


if __name__ == "__main__":
    main()
