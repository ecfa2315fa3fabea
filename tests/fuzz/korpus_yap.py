#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into korpus/<target>/ (run from anywhere).

The seeds are ordinary inputs of each parser, damaged ones, and inputs known to have hurt: JSON
nested 20,000 levels deep, which recursive parsing and copying cannot survive on a 1 MB stack."""
import io
import json
import pathlib
import struct
import subprocess
import zipfile

BURASI = pathlib.Path(__file__).resolve().parent
KOK = BURASI.parents[1]
KORPUS = BURASI / "korpus"
DERIN = 20000


def yaz(hedef, ad, icerik):
    klasor = KORPUS / hedef
    klasor.mkdir(parents=True, exist_ok=True)
    if isinstance(icerik, str):
        icerik = icerik.encode("utf-8", "surrogateescape")
    (klasor / ad).write_bytes(icerik)


def derin_dizi(n=DERIN):
    return "[" * n + "]" * n


def fdp_sonu(degerler):
    """Bytes that FuzzedDataProvider's ConsumeIntegralInRange reads back as `degerler` (in the
    order they are consumed, each (value, low, high)), to be put at the end of an input."""
    sondan = []
    for deger, alt, ust in degerler:
        aralik = ust - alt
        v = deger - alt
        baytlar = []
        kaydirma = 0
        while kaydirma < 64 and (aralik >> kaydirma) > 0:
            baytlar.append(0)
            kaydirma += 8
        # The provider builds the number big-endian from the bytes it takes off the end.
        for i in range(len(baytlar)):
            baytlar[len(baytlar) - 1 - i] = (v >> (8 * i)) & 0xFF
        sondan.extend(baytlar)
    return bytes(reversed(sondan))


def ayristir():
    ornekler = {
        "parti": "Crix(Party):hello there\n",
        "ticaret": "Trader(Global):TS +7 Blade 10k pm\nBuyer(All):VTB elixir\n",
        "devam": "Longname(All):this message is long and goes on\n     onto the next line\nNext(Guild):ok\n",
        "hasarli": "Cr1x(Partyj; hi\nBob(Whisperl.:psst\nFRoM Ali:selam\nTO Veli:hey\n",
        "turkce": "İSTANBUL(Union):Iğdır ılık şçöü\n",
        "gecersiz_utf8": b"Ab(Party):\xff\xfe\xc3(\n\x00\x1c\x1d",
        "sistem": "You have gained 120 experience points.\n",
    }
    for ad, m in ornekler.items():
        yaz("ayristir", ad, m)


def ayar():
    varsayilan = (KOK / "tests/unit/veri/varsayilan_ayar.json").read_text()
    yaz("ayar", "varsayilan", varsayilan)
    yaz("ayar", "kismi", json.dumps({"ocr_olcek": "3", "kisayol_oku": "ctrl+shift+f9", "panel": {"x": 1.5}}))
    yaz("ayar", "yanlis_turler", json.dumps({
        "chat_kutusu": [0, "a", None], "ocr_olcek": [1], "gecmis_satir": -4, "panel": [],
        "kisayol_yaz": 5, "son_ozel_hedefler": {"a": 1}, "chat_onek_temizleme": 3,
        "gonderme_gecikmeleri": {"one_alma": "x"}, "yeni_anahtar": {"ic": [1, 2]}}))
    yaz("ayar", "bom", "\ufeff" + varsayilan)
    yaz("ayar", "yarim", varsayilan[: len(varsayilan) // 2])
    yaz("ayar", "dizi", "[1, 2, 3]")
    yaz("ayar", "bos", "")
    yaz("ayar", "derin", '{"x":' + derin_dizi() + "}")


def kisayol():
    for i, m in enumerate(["alt+o", "ctrl+shift+f12", "WIN + Space", "alt+", "+", "control+alt+shift+win+9",
                           "alt+ü", "f13", "alt+up+down", "shift"]):
        yaz("kisayol", f"k{i}", m)


def sozluk():
    tam = json.loads((KOK / "data/sozluk.json").read_text())
    kisa = {
        "en_tr": dict(list(tam["en_tr"].items())[:20]),
        "tr_en": dict(list(tam["tr_en"].items())[:10]),
        "degismeyenler": tam["degismeyenler"][:10],
    }
    metin = "WTS <Blue Stone> pm me, lf pt for 7 neg"
    yaz("sozluk", "kisa", json.dumps(kisa, ensure_ascii=False) + "\0" + metin + "\0TRVTERM0 satılır trvterm 1 TRVTERM99")
    yaz("sozluk", "yanlis_turler", json.dumps({"en_tr": [1, 2], "tr_en": {"a": 5, "": "b", "x y": None},
                                               "degismeyenler": "Jangan"}) + "\0a x y b\0")
    yaz("sozluk", "ozel_karakterler", json.dumps({"en_tr": {"(.*)": "x", "\\b": "y", "[": "z", "a+": "b"}})
        + "\0(.*) \\b [ a+ ≤Blue Stone=\0TRVTERM0")
    yaz("sozluk", "derin", '{"en_tr":' + derin_dizi() + "}\0wts\0")


def onbellek():
    imza = "0123456789abcdef"
    yaz("onbellek", "gecerli", json.dumps({"__sozluk_imzasi__": imza, "hello\x1fen\x1ftr": "merhaba",
                                           "wts\x1fen\x1ftr": "satılır"}, ensure_ascii=False))
    yaz("onbellek", "baska_imza", json.dumps({"__sozluk_imzasi__": "x", "a\x1fen\x1ftr": "b"}))
    yaz("onbellek", "yanlis_turler", json.dumps({"__sozluk_imzasi__": imza, "a": 1, "b": None, "c": ["x"]}))
    yaz("onbellek", "dizi", "[]")
    yaz("onbellek", "derin", '{"__sozluk_imzasi__":"0123456789abcdef","a\\u001fen\\u001ftr":' + derin_dizi() + "}")


def motorlar():
    # First byte: index into the statuses of the target (0 is 200, 8 is 429, 9 is 500).
    google = '[[["merhaba ","hello ",null,null,10],["dunya","world",null,null,10]],null,"en"]'
    mymemory = json.dumps({"responseData": {"translatedText": "merhaba", "match": 1}, "quotaFinished": False,
                           "responseDetails": "", "responseStatus": 200})
    yaz("motorlar", "google", b"\x00" + google.encode())
    yaz("motorlar", "mymemory", b"\x00" + mymemory.encode())
    yaz("motorlar", "mymemory_kota", b"\x00" + json.dumps({"responseData": {"translatedText": "MYMEMORY WARNING"},
                                                           "quotaFinished": True, "responseStatus": "429"}).encode())
    yaz("motorlar", "cok_istek", b"\x09Too Many Requests")
    yaz("motorlar", "deepl", b"\x2a" + json.dumps({"translations": [{"text": "bir"}, {"text": "iki"}]}).encode())
    yaz("motorlar", "microsoft", b"\x2a" + json.dumps([{"translations": [{"text": "bir", "to": "tr"}]},
                                                       {"translations": [{"text": "iki", "to": "tr"}]}]).encode())
    yaz("motorlar", "microsoft_kota", b"\x08" + json.dumps({"error": {"code": 403001, "message": "quota"}}).encode())
    yaz("motorlar", "libretranslate", b"\x2a" + json.dumps({"translatedText": ["bir", "iki"]}).encode())
    yaz("motorlar", "dil_modeli", b"\x00" + json.dumps({"choices": [{"message": {"content": "<think>x</think>bir"}}]}).encode())
    yaz("motorlar", "deepl_kota", b"\x0a" + json.dumps({"message": "Quota exceeded"}).encode())
    yaz("motorlar", "html", b"\x00<html><body>captcha</body></html>")
    yaz("motorlar", "yanlis_bicim", b"\x00" + b'[[[1,2]],{"a":[]}]')
    yaz("motorlar", "gecersiz_utf8", b"\x00" + b'[[["\xff\xfe","a"]]]')
    yaz("motorlar", "derin_google", b"\x00" + ("[[[" + derin_dizi() + "]]]").encode())
    yaz("motorlar", "derin_ayrinti", b"\x00" + ('{"responseData":{"translatedText":null},"responseDetails":' + derin_dizi()
                                                 + ',"responseStatus":403}').encode())
    yaz("motorlar", "derin_mymemory", b"\x00" + ('{"responseData":{"translatedText":' + derin_dizi() + "}}").encode())


def surum():
    varlik = {"name": "Tarvix.zip", "size": 1234, "digest": "sha256:" + "ab" * 32,
              "browser_download_url": "https://github.com/o/r/releases/download/v9.0.0/Tarvix.zip"}
    yaz("surum", "yeni", json.dumps({"tag_name": "v9.0.0", "assets": [{"name": "x.txt"}, varlik]}))
    yaz("surum", "guncel", json.dumps({"tag_name": "v1.4.5", "assets": [varlik]}))
    yaz("surum", "varliksiz", json.dumps({"tag_name": "2.0", "assets": {}}))
    yaz("surum", "yanlis_turler", json.dumps({"tag_name": 9, "assets": [{"name": ["Tarvix.zip"], "size": "9"}]}))
    yaz("surum", "mesaj", json.dumps({"message": "Not Found", "documentation_url": "x"}))
    yaz("surum", "surumler", "v1.2.3\0V 18446744073709551616.0")
    yaz("surum", "derin_etiket", '{"tag_name":' + derin_dizi() + ',"assets":[]}')
    yaz("surum", "derin_varlik", '{"tag_name":"v9.0.0","assets":[{"name":' + derin_dizi() + "}]}")


def zip_(ad, uyeler, sikistirma=zipfile.ZIP_DEFLATED):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w", sikistirma) as z:
        for uye, icerik in uyeler:
            z.writestr(zipfile.ZipInfo(uye), icerik)
    yaz("zip", ad, b.getvalue())


def zipler():
    zip_("paket", [("Tarvix/", b""), ("Tarvix/tarvix.exe", b"MZ" * 50), ("Tarvix/_internal/sozluk.json", b"{}")])
    zip_("kacak_adlar", [("../kacak.txt", b"x"), ("/mutlak.txt", b"x"), ("C:\\win.txt", b"x"),
                         ("a\\..\\..\\b.txt", b"x"), ("...", b"x"), (". ./x", b"x"), ("ok/..../y", b"x")],
         zipfile.ZIP_STORED)
    zip_("garip_adlar", [("a<b>:c|d?.txt", b"1"), ("bos/", b""), ("bos/ic", b"2"), ("x\x01y", b"3")])
    zip_("cakisan", [("a", b"dosya"), ("a/b", b"altinda")])
    zip_("bos", [])
    yaz("zip", "bozuk", b"PK\x03\x04" + b"\x00" * 40)


def arabizi():
    for i, m in enumerate(["7abibi kifak, 3ayez WTS blade +7", "ana mesh 3aref ya 5ara",
                           "salam 3alaykom\0TRVLAT0 TRVLAT 1 trvlat99 TRVLAT", "hello world", "2 3 5 6 7 8 9",
                           "\u0627\u0644\u0633\u0644\u0627\u0645 3aleikum", b"7a\xff\xfe 3"]):
        yaz("arabizi", f"a{i}", m)


def benzerlik():
    yaz("benzerlik", "yakin", "WTS +7 Blade 10k\0WTS +7 Blade 1Ok")
    yaz("benzerlik", "populer", ("a b " * 70) + "x\0" + ("a b " * 69) + "y z")
    yaz("benzerlik", "bos", "\0")
    yaz("benzerlik", "gecersiz_utf8", b"\xff\xfe\xc3\0\xc3\xff")
    yaz("benzerlik", "turkce", "İstanbul ılık\0istanbul ilik")


def goruntuler():
    """Small crops of a real chat image, in the byte layout the image targets read."""
    resim = KOK / "tests/unit/veri/sohbet_017.png"

    def ham(g, y, x, w, h):
        return subprocess.run(["convert", str(resim), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                               "rgb:-"], check=True, capture_output=True).stdout

    for i, (x, y) in enumerate([(0, 0), (40, 30), (200, 60)]):
        w, h = 96, 64
        # esik, tasma, then the size of the image.
        yaz("satir_hazirla", f"sohbet{i}", ham(resim, y, x, w, h) + fdp_sonu([(60, 0, 256), (3, 0, 12), (w, 1, 96), (h, 1, 96)]))
    yaz("satir_hazirla", "tek_piksel", b"\xff\xff\xff" + fdp_sonu([(0, 0, 256), (0, 0, 12), (1, 1, 96), (1, 1, 96)]))

    # kirp reads from the end: the box's member count and values, the scale, filter, contrast,
    # border and the size; the pixels from the front.
    def kutu(degerler):
        sira = [(len(degerler), 3, 5)]
        for d in degerler:
            sira += [(0, 0, 3), (d + 300, 0, 600)]
        return sira

    w, h = 48, 32
    for ad, degerler, olcek in [("ic", [4, 4, 40, 28], 2), ("ters", [40, 28, 4, 4], 1), ("disari", [-50, -50, 500, 500], 3),
                                ("bos", [10, 10, 10, 10], 2)]:
        sira = kutu(degerler) + [(1, 0, 1), (olcek + 2, 0, 8), (1, 0, 3)]
        # The contrast is a floating-point value read from the end; eight zero bytes read as 0.
        son = fdp_sonu(sira)
        govde = ham(resim, 60, 20, w, h)
        sonrasi = fdp_sonu([(1, 0, 7), (20, -2, 24), (w, 1, 48), (h, 1, 48)])
        yaz("kirp", ad, govde + sonrasi + b"\x00" * 9 + son)


if __name__ == "__main__":
    ayristir()
    ayar()
    kisayol()
    sozluk()
    onbellek()
    motorlar()
    surum()
    zipler()
    arabizi()
    benzerlik()
    goruntuler()
