#!/usr/bin/env python3
"""Cross-check of the chat line parser against Python's `re`.

The parser's six line patterns and the trade repair were first written for Python's `re` (Unicode
\\w and \\s, Unicode-aware ignore case under which "i" also matches "İ" and "ı", "$" before a final
line feed). This script keeps that reading as the reference: it generates chat lines full of what
trips a regular-expression engine up (Unicode blanks, Turkish i's, damaged brackets, separators
and channel words, names that end in a channel word, trade tokens, line feeds, letters and digits
of other scripts, astral characters), parses them with `ayristir_yazdir` and with the Python
reading below, and compares sender, channel, message and `normalize` of the whole text.

Two differences are known and counted apart: Python lower-cases a word-final capital sigma to "ς",
`normalize` (Qt's simple case mapping) to "σ"; and Qt's UTF-8 decoder drops a leading BOM before the
parser sees the text (such a line is checked against the Python reading of the text without it).
Exit status 1 when anything else differs.

    tools/ayristir_denetim/capraz_denetim.py [--ikili build/linux-debug/bin/ayristir_yazdir]
                                             [--sayi 40000] [--tohum 1] [--ornek 5]
"""

import argparse
import json
import os
import random
import re
import subprocess
import sys
import unicodedata

KOK = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# ---- The reference reading, in Python's own syntax -----------------------------------------------

AYIRICI = r"[:.;,]"
KAPANIS = r"[)\]}j]*"
KANALLAR = ["Party", "Guild", "Union", "Academy", "Global", "Private", "Whisper", "General", "FRoM", "TO", "All"]
KANAL = "|".join(KANALLAR)
HOSGORULU_ARTIK = r"[)\]}]{0,2}[A-Za-z]{0,2}[)\]}]{0,2}"
MESAJ = r"\s*(?P<mesaj>.*)$"

# (pattern, ignore case, captures a channel), in the order they are tried.
DESENLER = [
    (r"^\s*(?P<isim>\w+)\s*[([{]\s*(?P<kanal>[\w ]+?)\s*" + KAPANIS + r"\s*" + AYIRICI + MESAJ, False, True),
    (r"^\s*(?P<isim>\w+?)(?P<kanal>" + KANAL + r")\s*" + KAPANIS + r"\s*" + AYIRICI + MESAJ, True, True),
    (r"^\s*(?P<isim>\w+?)(?P<kanal>[A-Z][a-z]+(?:[A-Z][a-z]+)*)\s*[)\]}]+\s*" + AYIRICI + MESAJ, False, True),
    (r"^\s*(?P<isim>\w{2,16})\s*[:;]\s*(?P<mesaj>\S.*)$", False, False),
    (r"^\s*(?P<isim>\w+?)[^\w\s]{0,2}(?P<kanal>" + KANAL + ")" + HOSGORULU_ARTIK + r"\s*" + AYIRICI + MESAJ,
     True, True),
    (r"^\s*(?P<isim>\w+?)[^\w\s]{0,2}(?P<kanal>" + KANAL + r")[)\]}]{0,2}[A-Za-z]{1}\s*(?P<mesaj>\S.*)$",
     True, True),
]
DERLENMIS = [(re.compile(d, re.IGNORECASE if i else 0), k) for d, i, k in DESENLER]

TICARET_ONEKI = re.compile(r"\b(?P<jeton>[TVWYtvwy]{0,2}[Tt][BSTbst])\b")
TICARET_KARSILIKLARI = {"TB": "WTB", "TS": "WTS", "TT": "WTT"}


def ticaret_onar(mesaj):
    def karsilik(m):
        jeton = m.group("jeton")
        if jeton == jeton.lower() or jeton.upper() in TICARET_KARSILIKLARI.values():
            return jeton
        return TICARET_KARSILIKLARI[jeton.upper()[-2:]]
    return TICARET_ONEKI.sub(karsilik, mesaj)


def normalize(metin):
    return "".join(c for c in metin.lower() if unicodedata.category(c)[0] in "LN")


def ayristir(metin):
    for desen, kanalli in DERLENMIS:
        m = desen.match(metin)
        if m:
            return {"isim": m.group("isim"), "kanal": m.group("kanal") if kanalli else None,
                    "mesaj": ticaret_onar(m.group("mesaj").strip()), "anahtar": normalize(metin)}
    return {"isim": None, "kanal": None, "mesaj": ticaret_onar(metin), "anahtar": normalize(metin)}


# ---- Line generator ------------------------------------------------------------------------------

# Blanks: the ones both readings call white space, and look-alikes that are not (ZWSP, U+180E, BOM).
BOSLUKLAR = [" ", " ", " ", "  ", "\t", "\u00a0", "\u3000", "\u2000", "\u2009", "\u202f", "\u205f", "\u1680",
             "\x1c", "\x1f", "\x85", "\x0b", "\x0c", "\r", "\u2028", "\u2029", "\u200b", "\u180e", "\ufeff"]
ISIMLER = ["Crix", "Noobinator", "Ali", "Marshall", "Pluto", "Aparty", "Çağrı", "İsmail", "Işık", "ılgın",
           "IŞIK", "Xx_Sniper_xX", "a", "ab", "Abcdefghijklmnop", "Abcdefghijklmnopq", "player123", "123",
           "Mehmet_7", "Şükrü", "Ölmez", "Ğ", "Müller", "ΣΟΦΙΑ", "Ελένη", "Дмитрий", "محمد", "李小龙",
           "𝐀𝐥𝐢", "x²", "Ⅻ", "٣٤", "e\u0301", "ａｂｃ", "Kelvin", "\u212aing", "Whiſper", "Guİld",
           "Gıild", "Tom", "Tomall", "Unionist", "ToTo", "GuildMaster", "FRoM", "DiGiTaL", "ÇAĞRI"]
ACILISLAR = ["(", "(", "(", "[", "{", "", "", "((", "<", "|", ".", "ı", "1", "l"]
KAPANISLAR = [")", ")", ")", "]", "}", "j", "J", "", "", "))", ")j", "l", "1", "|", ">", "ı", "İ"]
AYIRICILAR = [":", ":", ":", ".", ";", ",", "", "x", "X", "i", "İ", "ı", "：", "!", "1", ": :"]
MESAJ_KELIMELERI = ["hi", "hello there", "TS", "TB", "TT", "VTS", "VVTS", "Wtb", "wTs", "tb", "TS/TB",
                    "_TB", "T.S", "TST", "ÇTS", "TSé", "10k", "+7 Blade", "WTS", "YTT", "join", "party", "İSTANBUL",
                    "ılık", "Ağır Çekim", "ΣΟΦΟΣ", "ΌΣΟΣ Σ", "σίσυφος", "😀", "𝟏𝟐", "x²", "Ⅻ", "٣",
                    "e\u0301", "(Party):", "Crix(Guild):x", "j", ":", "", "...", "!!!", "\x00", "\x1b[0m",
                    "Straße", "ﬀ", "ǅ", "ᾼ", "µ", "ſ", "\u212a", "ŉ", "İ", "ı", "I", "i"]


def kanal_uret(r):
    secim = r.random()
    if secim < 0.55:
        k = r.choice(KANALLAR)
    elif secim < 0.65:
        k = r.choice(["Global Chat", "My Channel", "Trade", "MyChannel", "GuildWar", "Xy"])
    elif secim < 0.8:
        k = r.choice(KANALLAR) + r.choice(["l", "1", "I", "j", "i", "ı"])
    else:
        k = r.choice(["Partyl", "Parfy", "Guiid", "UNION", "party", "gUILD", "aLL", "to", "Fr0m", "ACADEMY",
                      "PRİVATE", "WHİSPER", "prıvate", "Gen eral", "Guİld", "unıon", "Whiſper", "Ali"])
    # Ignore case reaches the Turkish i's: "i" and "I" become "İ" or "ı" now and then.
    return "".join(r.choice(["İ", "ı", c]) if c in "iI" and r.random() < 0.3 else c for c in k)


def bosluk(r, olasilik=0.35):
    return "".join(r.choice(BOSLUKLAR) for _ in range(r.randint(1, 2))) if r.random() < olasilik else ""


def mesaj_uret(r):
    return "".join(r.choice(MESAJ_KELIMELERI) + r.choice([" ", " ", " ", "", "\u3000", "\t", ",", "\u00a0"])
                   for _ in range(r.randint(0, 5)))


def bozucu(r, s):
    """One random edit: delete, insert or replace a character with a tricky one."""
    if not s:
        return s
    i = r.randrange(len(s) + 1)
    harf = r.choice(BOSLUKLAR + ["(", ")", "]", "j", ":", ".", "İ", "ı", "\n", "_", "Σ", "1", "x"])
    islem = r.randrange(3)
    if islem == 0:
        return s[:i] + s[i + 1:]
    if islem == 1:
        return s[:i] + harf + s[i:]
    return s[:i] + harf + s[i + 1:]


def satir_uret(r):
    if r.random() < 0.05:
        # Free text from the tricky alphabet.
        harfler = BOSLUKLAR + list("()[]{}jJ:;.,xİıiIΣς_\n") + ["Party", "to", "all", "TS", "Ali", "😀"]
        return "".join(r.choice(harfler) for _ in range(r.randint(0, 12)))
    s = bosluk(r, 0.15) + r.choice(ISIMLER) + bosluk(r, 0.15)
    if r.random() < 0.9:
        s += r.choice(ACILISLAR) + bosluk(r, 0.15) + kanal_uret(r) + bosluk(r, 0.15) + r.choice(KAPANISLAR)
    s += bosluk(r, 0.2) + r.choice(AYIRICILAR) + bosluk(r) + mesaj_uret(r) + bosluk(r, 0.2)
    if r.random() < 0.08:
        s += r.choice(["\n", "\n", "\n\n", "\r\n", "\nmore"])
    for _ in range(r.choice([0, 0, 0, 1, 2])):
        s = bozucu(r, s)
    return s


# ---- Comparison ----------------------------------------------------------------------------------

def son_sigma_farki(bizim, python):
    """True when the two differ only in the comparison key, by σ where Python has a final ς."""
    return ({k: v for k, v in bizim.items() if k != "anahtar"} == {k: v for k, v in python.items() if k != "anahtar"}
            and python["anahtar"].replace("ς", "σ") == bizim["anahtar"].replace("ς", "σ"))


def bom_farki(metin, bizim):
    """True when the text starts with a BOM and the parser reads it as the text without the BOM: the
    UTF-8 decoding drops a leading U+FEFF before any pattern sees the text."""
    if not metin.startswith("\ufeff"):
        return False
    python = ayristir(metin[1:])
    return bizim == python or son_sigma_farki(bizim, python)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--ikili", default=os.path.join(KOK, "build", "linux-debug", "bin", "ayristir_yazdir"))
    ap.add_argument("--sayi", type=int, default=40000)
    ap.add_argument("--tohum", type=int, default=1)
    ap.add_argument("--ornek", type=int, default=5, help="differences to print")
    a = ap.parse_args()

    r = random.Random(a.tohum)
    satirlar = [satir_uret(r) for _ in range(a.sayi)]
    girdi = "".join(json.dumps(s) + "\n" for s in satirlar)
    cikti = subprocess.run([a.ikili], input=girdi.encode(), capture_output=True, check=True).stdout
    # Split at line feeds only: the texts hold other line separators unescaped.
    bizimkiler = [json.loads(s) for s in cikti.decode().split("\n")[:-1]]
    if len(bizimkiler) != len(satirlar):
        sys.exit(f"{a.ikili} {len(bizimkiler)} satir yazdi, {len(satirlar)} bekleniyordu")

    ayni = sigma = bom = 0
    farklar = []
    desen_sayilari = [0] * (len(DESENLER) + 1)
    for metin, bizim in zip(satirlar, bizimkiler):
        python = ayristir(metin)
        desen = next((i for i, (d, _) in enumerate(DERLENMIS) if d.match(metin)), len(DESENLER))
        desen_sayilari[desen] += 1
        if bizim == python:
            ayni += 1
        elif son_sigma_farki(bizim, python):
            sigma += 1
        elif bom_farki(metin, bizim):
            bom += 1
        else:
            farklar.append((metin, bizim, python))

    print(f"satir: {len(satirlar)}  ayni: {ayni}  yalniz son sigma farki: {sigma}  bastaki BOM farki: {bom}  "
          f"farkli: {len(farklar)}")
    print("eslesen desen (1-6, eslesmeyen): " + " ".join(str(n) for n in desen_sayilari))
    for metin, bizim, python in farklar[:a.ornek]:
        print(f"\n{metin!r}\n  ayristir: {bizim}\n  python:   {python}")
    return 1 if farklar else 0


if __name__ == "__main__":
    sys.exit(main())
