#!/usr/bin/env python3
"""A stand-in translation service for the demo: it answers on loopback in the wire formats of
Google Translate (translate_a/single?client=gtx) and MyMemory (/get), but it does not translate.
Each line comes back as itself in square brackets, "[like this]", so that a read can be followed
end to end without the network.

    ceviri_sunucusu.py [--port-dosyasi FILE]

It listens on 127.0.0.1 on a free port, prints the two addresses for TARVIX_GOOGLE_URL and
TARVIX_MYMEMORY_URL, and writes the port to FILE when given. Stop it with Ctrl+C or a signal.
"""
import argparse
import json
import signal
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit


def cevir(metin):
    return "\n".join("[" + satir + "]" for satir in metin.split("\n"))


def google_govdesi(metin):
    # One segment per line; every segment but the last keeps its line feed, as Google's does.
    satirlar = metin.split("\n")
    parcalar = []
    for i, satir in enumerate(satirlar):
        son = "" if i == len(satirlar) - 1 else "\n"
        parcalar.append(["[" + satir + "]" + son, satir + son, None, None, 10])
    return [parcalar, None, "en", None, None, None, 1.0, []]


def mymemory_govdesi(metin):
    return {"responseData": {"translatedText": cevir(metin), "match": 1}, "quotaFinished": False,
            "mtLangSupported": None, "responseDetails": "", "responseStatus": 200, "responderId": None,
            "exception_code": None, "matches": []}


class Isleyici(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def _yanitla(self, govde):
        veri = json.dumps(govde, ensure_ascii=False).encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "application/json; charset=UTF-8")
        self.send_header("Content-Length", str(len(veri)))
        self.end_headers()
        self.wfile.write(veri)

    def _isle(self, govde_parametreleri):
        adres = urlsplit(self.path)
        p = parse_qs(adres.query, keep_blank_values=True)
        for k, v in govde_parametreleri.items():
            p.setdefault(k, v)
        q = p.get("q", [""])[0]
        if adres.path in ("/translate_a/single", "/get"):
            satir = q.count("\n") + 1
            sys.stderr.write(f"ceviri-sunucusu: {satir} satir [koseli parantez] ile geri verildi (gercek ceviri degil)\n")
        if adres.path == "/translate_a/single":
            self._yanitla(google_govdesi(q))
        elif adres.path == "/get":
            self._yanitla(mymemory_govdesi(q))
        else:
            self.send_error(404)

    def do_GET(self):
        self._isle({})

    def do_POST(self):
        uzunluk = int(self.headers.get("Content-Length") or 0)
        govde = self.rfile.read(uzunluk).decode("utf-8", "replace")
        self._isle(parse_qs(govde, keep_blank_values=True))

    def log_message(self, bicim, *argumanlar):
        pass  # one line per request is written by _isle


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--port-dosyasi")
    secenekler = a.parse_args()
    sunucu = ThreadingHTTPServer(("127.0.0.1", 0), Isleyici)
    port = sunucu.server_address[1]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print("Yerel DENEME ceviri sunucusu (gercek ceviri yapmaz: her satiri [koseli parantez] icinde geri verir)")
    print(f"  TARVIX_GOOGLE_URL=http://127.0.0.1:{port}/translate_a/single")
    print(f"  TARVIX_MYMEMORY_URL=http://127.0.0.1:{port}/get", flush=True)
    if secenekler.port_dosyasi:
        with open(secenekler.port_dosyasi, "w", encoding="utf-8") as f:
            f.write(f"{port}\n")
    try:
        sunucu.serve_forever()
    except (KeyboardInterrupt, SystemExit):
        pass
    finally:
        sunucu.server_close()


if __name__ == "__main__":
    main()
