"""The chat recognition network, as capture/oku_ag.cpp runs it.

A row page (oku_ag_girdi.h: 32 rows, dark text on white) goes in as ink, (255 - p) / 255, with
KENAR white columns added on both sides. Four 3x3 convolutions with batch norm and ReLU; the
first pools 2x2, the next two pool only down the page, so that one output column stands for two
input columns and narrow glyphs (i, l, 1) still get a column each. The four remaining rows of 128
channels are flattened (channel-major) into one vector per column and brought to 160 by a linear
layer with ReLU; three convolutions along the row (width 3, dilations 1, 2, 4, each added to its
input after ReLU) let a column see its neighbours, and a linear layer gives each column the scores
of the blank (class 0) and of every character of KARAKTERLER. Greedy CTC decoding. Everything is
a convolution, which the CPU runs as matrix products. Columns past a row's end are zeroed after
every layer, so that a row padded in a training batch computes exactly what it does alone, where
the convolutions see zeros past the edge.

The export (ag_disa_aktar.py) folds each batch norm into its convolution.
"""

import torch
import torch.nn as nn

KARAKTERLER = (
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    " ()[]{}:;.,!?'\"+-_/&%#@*=<>~$"
)
YUKSEKLIK = 32
KENAR = 4
KANALLAR = (16, 32, 80, 128)
HAVUZLAR = ((2, 2), (2, 1), (2, 1), (1, 1))
OZELLIK = 160
BAGLAM = (1, 2, 4)


class SohbetAgi(nn.Module):
    def __init__(self):
        super().__init__()
        self.evrisimler = nn.ModuleList()
        self.normlar = nn.ModuleList()
        giris = 1
        for cikis in KANALLAR:
            self.evrisimler.append(nn.Conv2d(giris, cikis, 3, padding=1))
            self.normlar.append(nn.BatchNorm2d(cikis))
            giris = cikis
        kalan = YUKSEKLIK
        for h, _ in HAVUZLAR:
            kalan //= h
        self.kalan_satir = kalan
        self.ozellik = nn.Conv1d(KANALLAR[-1] * kalan, OZELLIK, 1)
        self.baglam = nn.ModuleList(nn.Conv1d(OZELLIK, OZELLIK, 3, padding=d, dilation=d) for d in BAGLAM)
        self.cikis = nn.Conv1d(OZELLIK, len(KARAKTERLER) + 1, 1)

    @staticmethod
    def sutun_sayisi(genislik):
        """Output columns for an input of `genislik` columns (margins included)."""
        for _, w in HAVUZLAR:
            genislik //= w
        return genislik

    def forward(self, x, genislikler):
        """x: (B, 1, 32, W) ink; genislikler: each row's input columns (margins included).
        Returns (T, B, classes) log-probabilities."""
        g = genislikler.clone()

        def kes(f):  # zero the columns past each row's end
            sutun = torch.arange(f.shape[-1], device=f.device)
            maske = (sutun[None, :] < g[:, None]).to(f.dtype)
            return f * (maske[:, None, None, :] if f.dim() == 4 else maske[:, None, :])

        f = x
        for evr, norm, havuz in zip(self.evrisimler, self.normlar, HAVUZLAR):
            f = kes(torch.relu(norm(evr(f))))
            if havuz != (1, 1):
                f = nn.functional.max_pool2d(f, havuz, havuz)
                g = g // havuz[1]
                f = kes(f)
        b, c, h, t = f.shape
        f = kes(torch.relu(self.ozellik(f.reshape(b, c * h, t))))
        for k in self.baglam:
            f = kes(f + torch.relu(k(f)))
        return torch.log_softmax(self.cikis(f), dim=1).permute(2, 0, 1)


def genislet(model, durum):
    """Loads the weights of a narrower network of the same layers into `model`, so that it computes
    what the narrower one did: every tensor keeps its old part, the new outputs keep their random
    start, and the weights from new inputs start at zero (nothing new reaches the scores until
    training moves them). Batch norms of new channels start as the identity."""
    yeni = model.state_dict()
    for ad, eski in durum.items():
        t = yeni[ad]
        if t.shape == eski.shape:
            yeni[ad] = eski.clone()
            continue
        if t.dim() != eski.dim() or any(a < b for a, b in zip(t.shape, eski.shape)):
            raise ValueError(f"{ad}: {tuple(eski.shape)} -> {tuple(t.shape)} genisletme degil")
        t = t.clone()
        if t.dim() >= 2:
            t[:, eski.shape[1]:] = 0
        t[tuple(slice(0, n) for n in eski.shape)] = eski
        yeni[ad] = t
    model.load_state_dict(yeni)


SILIK_BOSLUK_OLASILIGI = 0.1


def coz(log_olasiliklar, uzunluk):
    """Greedy CTC decoding of one row (T, classes): the text and each character's probability. As in
    capture/oku_ag.cpp, a space is read in a column that the blank wins when the space's probability
    there is at least SILIK_BOSLUK_OLASILIGI and it stands between two other characters."""
    olasiliklar = log_olasiliklar[:uzunluk].exp()
    olasilik, sinif = olasiliklar.max(dim=1)
    bosluk = KARAKTERLER.index(" ") + 1
    metin, guvenler = [], []
    onceki = 0
    silik_sonda = False
    for p, s, pb in zip(olasilik.tolist(), sinif.tolist(), olasiliklar[:, bosluk].tolist()):
        if s == 0 and onceki != bosluk and metin and metin[-1] != " " and pb >= SILIK_BOSLUK_OLASILIGI:
            metin.append(" ")
            guvenler.append(pb)
            onceki, silik_sonda = bosluk, True
            continue
        # A space read after one the blank won, with blanks between, is that space.
        if s != 0 and s != onceki and not (s == bosluk and silik_sonda):
            metin.append(KARAKTERLER[s - 1])
            guvenler.append(p)
            silik_sonda = False
        elif s != 0 and guvenler:
            guvenler[-1] = max(guvenler[-1], p)
            silik_sonda = False
        onceki = s
    if silik_sonda:
        metin.pop()
        guvenler.pop()
    return "".join(metin), guvenler
