#!/usr/bin/env python3
"""Turns an integer ("fast") Tesseract LSTM model back into a float model, so that lstmtraining can
train it further: each int8 weight row times its scale becomes a row of doubles, and the model's
int-mode flag is cleared. Everything else is copied byte for byte.

    ondaliga_cevir.py GIRDI.lstm CIKTI.lstm

GIRDI.lstm is the lstm component of a traineddata file (combine_tessdata -e). The stock models of
Debian are integer models, and lstmtraining refuses to continue from those; rounding cost them
little, so the float copy reads almost exactly as the original and training starts from there.
"""
import math
import struct
import sys

# Layer type names as Tesseract writes them, by what follows the common header.
KATMANLI = {b"Parallel", b"Replicated", b"ParBidiLSTM", b"DepParUDLSTM", b"Par2dLSTM", b"Series",
            b"RTLReversed", b"TTBReversed", b"XYTranspose"}
TAM_BAGLI = {b"Softmax", b"SoftmaxNoCTC", b"Relu", b"Tanh", b"Linear", b"Logistic", b"LinLogistic",
             b"LinTanh"}
LSTM = {b"LSTM", b"SummLSTM", b"LSTMSoftmax", b"LSTMBinarySoftmax"}

INT8_BAYRAGI = 1          # weight matrix mode: int8 weights
DOUBLE_BAYRAGI = 128      # weight matrix mode: current format
KATMAN_OGRENME_ORANI = 64  # network flag: a learning rate per layer follows the layers
EGITIM_INT_KIPI = 1       # recogniser training flag


class Bicim(Exception):
    pass


class Okuyucu:
    def __init__(self, veri):
        self.veri, self.yer = veri, 0

    def al(self, n):
        parca = self.veri[self.yer:self.yer + n]
        if len(parca) != n:
            raise Bicim("dosya beklenenden kisa")
        self.yer += n
        return parca

    def sayi(self, bicim):
        return struct.unpack("<" + bicim, self.al(struct.calcsize(bicim)))[0]

    def dizgi(self):
        return self.al(self.sayi("I"))


def agirliklar(g, cikti):
    """One weight matrix; returns its number of rows."""
    kip = g.sayi("B")
    if not kip & DOUBLE_BAYRAGI:
        raise Bicim("eski bicim agirlik matrisi")
    if not kip & INT8_BAYRAGI:
        raise Bicim("model zaten ondalik")
    satir, sutun = g.sayi("I"), g.sayi("I")
    g.al(1)  # the matrix's int8 fill value
    tam = struct.unpack("<%db" % (satir * sutun), g.al(satir * sutun))
    olcek_sayisi = g.sayi("I")
    olcekler = struct.unpack("<%dd" % olcek_sayisi, g.al(8 * olcek_sayisi))
    if olcek_sayisi < satir:
        raise Bicim("olcek eksik")
    cikti += struct.pack("<BIId", kip & ~INT8_BAYRAGI, satir, sutun, 0.0)
    ondalik = [tam[r * sutun + c] * olcekler[r] for r in range(satir) for c in range(sutun)]
    cikti += struct.pack("<%dd" % len(ondalik), *ondalik)
    return satir


def katman(g, cikti):
    bas = g.yer
    if g.sayi("B") != 0:
        raise Bicim("katman turu adi bekleniyordu")
    tur = g.dizgi()
    g.al(2)  # training state, needs backprop
    bayraklar = g.sayi("I")
    girdi, cikis, _ = g.sayi("i"), g.sayi("i"), g.sayi("i")
    g.dizgi()  # name
    cikti += g.veri[bas:g.yer]
    if tur in KATMANLI:
        n = g.sayi("I")
        cikti += struct.pack("<I", n)
        for _ in range(n):
            katman(g, cikti)
        if bayraklar & KATMAN_OGRENME_ORANI:
            k = g.sayi("I")
            cikti += struct.pack("<I", k) + g.al(4 * k)
    elif tur == b"Input":
        cikti += g.al(5 * 4)  # shape: batch, height, width, depth, loss type
    elif tur in (b"Convolve", b"Maxpool", b"Reconfig"):
        cikti += g.al(2 * 4)  # x and y half-size or scale
    elif tur in TAM_BAGLI:
        agirliklar(g, cikti)
    elif tur in LSTM:
        na = g.sayi("i")
        cikti += struct.pack("<i", na)
        nf = 0
        if tur == b"LSTMSoftmax":
            nf = cikis
        elif tur == b"LSTMBinarySoftmax":
            nf = int(math.ceil(math.log2(cikis)))
        iki_boyutlu = False
        for kapi in range(5):  # CI, GI, GF1, GO, then GFS only in a 2-D LSTM
            if kapi == 4 and not iki_boyutlu:
                continue
            satir = agirliklar(g, cikti)
            if kapi == 0:
                iki_boyutlu = na - nf == girdi + 2 * satir
        if tur in (b"LSTMSoftmax", b"LSTMBinarySoftmax"):
            katman(g, cikti)
    else:
        raise Bicim("bilinmeyen katman turu %r" % tur)


def cevir(veri):
    g = Okuyucu(veri)
    cikti = bytearray()
    katman(g, cikti)
    ag_tanimi = g.dizgi()
    cikti += struct.pack("<I", len(ag_tanimi)) + ag_tanimi
    cikti += struct.pack("<i", g.sayi("i") & ~EGITIM_INT_KIPI)
    cikti += veri[g.yer:]  # iterations, null char, adam beta, learning rate, momentum
    return bytes(cikti), ag_tanimi.decode()


def main():
    if len(sys.argv) != 3:
        sys.exit("kullanim: ondaliga_cevir.py GIRDI.lstm CIKTI.lstm")
    try:
        with open(sys.argv[1], "rb") as f:
            cikti, ag_tanimi = cevir(f.read())
    except (OSError, Bicim) as e:
        sys.exit("%s: %s" % (sys.argv[1], e))
    with open(sys.argv[2], "wb") as f:
        f.write(cikti)
    print("%s -> %s (%s)" % (sys.argv[1], sys.argv[2], ag_tanimi))


if __name__ == "__main__":
    main()
