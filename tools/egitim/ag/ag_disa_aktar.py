#!/usr/bin/env python3
"""Writes a trained chat network (ag_model.py) in the form capture/oku_ag.cpp loads:

  "TARVIXAG", uint32 version (1), uint32 header length, the header (UTF-8 JSON: input height,
  margin, channels, pools, feature size, context dilations, the character set), then float16
  tensors, little-endian, in this order:
    for each 2-D convolution, batch norm folded in: weight [out, in, 3, 3], bias [out]
    feature layer: weight [F, 4 * 96] (input index channel * 4 + row), bias [F]
    for each context convolution: weight [F, F, 3], bias [F]
    output layer: weight [classes, F], bias [classes]

  ag_disa_aktar.py NOKTA.pt [NOKTA.pt ...] CIKTI.ag

With several checkpoints, their weights (and batch norm statistics) are averaged: the last few
checkpoints of a run, averaged, often read better than any one of them.
"""

import json
import os
import struct
import sys

import numpy as np
import torch

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ag_model as M  # noqa: E402


def tensorler(model):
    model = model.eval()
    v = []
    for k, bn in zip(model.evrisimler, model.normlar):
        olcek = bn.weight / torch.sqrt(bn.running_var + bn.eps)
        v.append(k.weight * olcek[:, None, None, None])
        v.append((k.bias - bn.running_mean) * olcek + bn.bias)
    v += [model.ozellik.weight[:, :, 0], model.ozellik.bias]
    for k in model.baglam:
        v += [k.weight, k.bias]
    v += [model.cikis.weight[:, :, 0], model.cikis.bias]
    return [t.detach().numpy().astype(np.float32) for t in v]


def yaz(model, yol):
    baslik = json.dumps(
        {
            "yukseklik": M.YUKSEKLIK,
            "kenar": M.KENAR,
            "kanallar": list(M.KANALLAR),
            "havuzlar": [list(h) for h in M.HAVUZLAR],
            "ozellik": M.OZELLIK,
            "baglam": list(M.BAGLAM),
            "karakterler": M.KARAKTERLER,
        },
        ensure_ascii=False,
    ).encode("utf-8")
    with open(yol + ".yeni", "wb") as f:
        f.write(b"TARVIXAG")
        f.write(struct.pack("<II", 1, len(baslik)))
        f.write(baslik)
        for t in tensorler(model):
            f.write(t.astype("<f2").tobytes())
    os.replace(yol + ".yeni", yol)


def ortala(yollar):
    durumlar = [torch.load(y) for y in yollar]
    ortalama = {}
    for ad, t in durumlar[0].items():
        if t.is_floating_point():
            ortalama[ad] = sum(d[ad] for d in durumlar) / len(durumlar)
        else:
            ortalama[ad] = t
    return ortalama


if __name__ == "__main__":
    m = M.SohbetAgi()
    m.load_state_dict(ortala(sys.argv[1:-1]))
    yaz(m, sys.argv[-1])
