#!/usr/bin/env python3
"""The packaged Windows program, run from its unpacked archive under Wine (scripts/test-win32 gives
the X screen, the Wine prefix and a running wineserver):

- `Tarvix.exe --resim-oku` reads the sample chat images as the Linux build does (a few letters
  may differ: the libraries are built with another compiler);
- `Tarvix.exe --panel` beside the Win32 stand-in game: the read hotkey lists the translated rows
  and writes the day's log; the compose bar sends a line (the stand-in keyboard library records
  the strokes, the clipboard holds the English);
- the launcher finds a newer release on a loopback stand-in for GitHub, downloads and checks it,
  the replacement script runs in Wine's cmd, and the new version starts.

Environment: TARVIX_WINDOWS_ZIP (dist/Tarvix.zip; without it every test is skipped, exit 77),
TARVIX_LINUX_IKILI (the Linux tarvix, for the comparison), TARVIX_WIN32_INSA (build/win32: the
stand-in game, the stand-in keyboard library and paket_yardimci.exe).
"""
import datetime
import glob
import hashlib
import http.server
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import zipfile

KOK = pathlib.Path(__file__).resolve().parents[2]
ZIP = os.environ.get("TARVIX_WINDOWS_ZIP", "")
LINUX = os.environ.get("TARVIX_LINUX_IKILI", str(KOK / "build/linux-debug/bin/tarvix"))
INSA = pathlib.Path(os.environ.get("TARVIX_WIN32_INSA", str(KOK / "build/win32")))
# The shared samples beside the checkout (/work/main) or beside its worktree folder (/work/wt/x).
ORNEKLER = next((k / "shared" / "ocr-ornekleri" for k in (KOK.parent, KOK.parent.parent)
                 if (k / "shared" / "ocr-ornekleri").is_dir()), KOK.parent / "shared" / "ocr-ornekleri")


def winepath(yol):
    return subprocess.run(["winepath", "-w", str(yol)], capture_output=True, text=True, check=True).stdout.strip()


def bekle(kosul, sure):
    son = time.monotonic() + sure
    while time.monotonic() < son:
        if kosul():
            return True
        time.sleep(0.25)
    return kosul()


def yardimci(*argumanlar, **kw):
    return subprocess.run(["wine", str(INSA / "bin" / "paket_yardimci.exe"), *argumanlar], capture_output=True,
                          timeout=60, **kw)


class CeviriSunucusu:
    """Google's endpoint on loopback: every line comes back as "tr(<line>)"."""

    def __init__(self):
        self.istekler = []
        sunucu = self

        class Isleyici(http.server.BaseHTTPRequestHandler):
            def _cevapla(self, sorgu):
                q = urllib.parse.parse_qs(sorgu).get("q", [""])[0]
                sunucu.istekler.append(q)
                satirlar = q.split("\n")
                parcalar = [["tr(%s)%s" % (s, "" if i == len(satirlar) - 1 else "\n"),
                             s + ("" if i == len(satirlar) - 1 else "\n"), None, None, 10]
                            for i, s in enumerate(satirlar)]
                govde = json.dumps([parcalar, None, "en", None, None, None, 1.0, []]).encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json; charset=UTF-8")
                self.send_header("Content-Length", str(len(govde)))
                self.end_headers()
                self.wfile.write(govde)

            def do_GET(self):
                self._cevapla(urllib.parse.urlparse(self.path).query)

            def do_POST(self):
                n = int(self.headers.get("Content-Length", "0"))
                self._cevapla(self.rfile.read(n).decode() + "&" + urllib.parse.urlparse(self.path).query)

            def log_message(self, *a):
                pass

        self.sunucu = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Isleyici)
        threading.Thread(target=self.sunucu.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/translate_a/single" % self.sunucu.server_address[1]

    def kapat(self):
        self.sunucu.shutdown()


@unittest.skipUnless(ZIP, "TARVIX_WINDOWS_ZIP yok: Windows paketi testleri atlandi")
class WindowsPaketi(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A folder name with a space, as under "Program Files" or a user's name.
        cls.gecici = pathlib.Path(tempfile.mkdtemp(prefix="tarvix-paket-"))
        cls.kurulum = cls.gecici / "Tarvix Kurulum"
        with zipfile.ZipFile(ZIP) as z:
            z.extractall(cls.kurulum)
        cls.exe = cls.kurulum / "Tarvix.exe"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.gecici, ignore_errors=True)

    def test_arsiv_duzeni(self):
        with zipfile.ZipFile(ZIP) as z:
            adlar = set(z.namelist())
        for gerekli in ["Tarvix.exe", "BENIOKU.txt", "Bolge-Sec.bat", "_internal/tarvix_program.dll",
                        "_internal/Qt6Core.dll", "_internal/plugins/platforms/qwindows.dll",
                        "_internal/tessdata/eng.traineddata", "_internal/tessdata/sohbet.traineddata",
                        "_internal/sozluk.json", "_internal/diller.json", "_internal/tx.ico",
                        "_internal/interception_dll/BENIOKU.txt"]:
            self.assertIn(gerekli, adlar)
        # The start-up program imports nothing from _internal: only the system's DLLs.
        cikti = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(self.exe)], capture_output=True,
                               text=True, check=True).stdout
        dll = {s.split(":")[1].strip().lower() for s in cikti.splitlines() if "DLL Name:" in s}
        self.assertFalse({d for d in dll if not d.startswith(("kernel32", "user32", "shell32", "msvcrt",
                                                               "api-ms-win"))}, dll)

    @unittest.skipUnless(ORNEKLER.is_dir(), "ornek goruntuler yok")
    def test_resim_oku_linux_ile_ayni(self):
        resimler = sorted(glob.glob(str(ORNEKLER / "*.png")))
        linux = subprocess.run([LINUX, "--resim-oku", *resimler], capture_output=True, text=True, timeout=600)
        self.assertEqual(linux.returncode, 0, linux.stderr)
        win = subprocess.run(["wine", str(self.exe), "--resim-oku", *[winepath(r) for r in resimler]],
                             capture_output=True, timeout=900, cwd=self.kurulum)
        self.assertEqual(win.returncode, 0, win.stderr.decode(errors="replace")[-2000:])

        def kayitlar(metin):
            return [json.loads(s) for s in metin.splitlines() if s.strip().startswith("{")]

        def satirlar(k):
            return [[(x["isim"], x["kanal"], x["mesaj"]) for x in r["satirlar"]] for r in k]

        lk, wk = kayitlar(linux.stdout), kayitlar(win.stdout.decode("utf-8"))
        l, w = satirlar(lk), satirlar(wk)
        self.assertEqual(len(l), len(resimler))
        self.assertEqual(len(w), len(resimler))
        toplam = sum(len(x) for x in l)
        farklar = [(resimler[i], a, b) for i, (x, y) in enumerate(zip(l, w)) for a, b in zip(x, y) if a != b]
        farklar += [(resimler[i], "satir sayisi", (len(x), len(y))) for i, (x, y) in enumerate(zip(l, w))
                    if len(x) != len(y)]
        # Reading time per image as each build measures it (the reader only, not the start).
        print("resim-oku: %d goruntu, %d satir, %d fark; medyan ms/goruntu: Linux %.0f, Wine %.0f"
              % (len(resimler), toplam, len(farklar), statistics.median(r["sure_ms"] for r in lk),
                 statistics.median(r["sure_ms"] for r in wk)), file=sys.stderr)
        for f in farklar:
            print("  fark:", f, file=sys.stderr)
        # The same engine, model and preparation; the libraries are built by other compilers with
        # other flags, and the network's sums land a little differently: a few letters differ
        # (on the samples 7 of 232 lines, as often better as worse). A reader that lost its model
        # or its crop differs on most lines.
        self.assertLessEqual(len(farklar), toplam * 0.05, farklar)

    def test_panel_okur_ve_gonderir(self):
        klasor = self.gecici / "panel"
        shutil.copytree(self.kurulum, klasor)
        (klasor / "_internal/interception_dll").mkdir(exist_ok=True)
        shutil.copy(INSA / "sahte_surucu" / "interception.dll", klasor / "_internal/interception_dll/")
        vuruslar = self.gecici / "vuruslar.txt"
        sohbet = self.gecici / "sohbet.txt"
        giden = self.gecici / "giden.txt"
        sohbet.write_text("Crix(Party):who wants to go hunting tonight\nHassan7:anyone selling a blue stone\n",
                          encoding="utf-8")
        # The panel right of the game's 900-pixel-wide window, off its chat box: the screen copy that
        # reads the game under Wine would take in whatever lies over it.
        (klasor / "ayar.json").write_text(json.dumps({
            "surec_adi": "sro_client.exe",
            "panel": {"x": 1000, "y": 200, "genislik": 440, "yukseklik": 380, "kilitli": True,
                      "oyuna_yapisik": False}}), encoding="utf-8")
        sunucu = CeviriSunucusu()
        self.addCleanup(sunucu.kapat)
        ortam = dict(os.environ, TARVIX_GOOGLE_URL=sunucu.url, TARVIX_MYMEMORY_URL="http://127.0.0.1:1/get",
                     TARVIX_GITHUB_API_URL="http://127.0.0.1:1", TARVIX_SAHTE_SURUCU_KAYIT=winepath(vuruslar))
        ortam.pop("TARVIX_KLASOR", None)
        oyun = subprocess.Popen(["wine", str(INSA / "bin" / "sro_client.exe"), "--sohbet", winepath(sohbet),
                                 "--giden", winepath(giden)], env=ortam, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(oyun.kill)
        cikti = open(self.gecici / "tarvix_cikti.txt", "wb")
        self.addCleanup(cikti.close)
        bas = time.monotonic()
        tarvix = subprocess.Popen(["wine", str(klasor / "Tarvix.exe"), "--panel"], env=ortam, cwd=klasor,
                                  stdout=cikti, stderr=subprocess.STDOUT)
        self.addCleanup(tarvix.kill)

        def gunluk():
            kayitlar = []
            for dosya in sorted((klasor / "kayitlar").glob("*.jsonl")):
                kayitlar += [json.loads(s) for s in dosya.read_text(encoding="utf-8").splitlines() if s.strip()]
            return kayitlar

        def cikti_metni():
            return (self.gecici / "tarvix_cikti.txt").read_text(encoding="utf-8", errors="replace")[-3000:]

        # The hotkeys are registered a moment after the panel shows: press until a read happens.
        def oku():
            yardimci("one", "CLIENT")
            yardimci("tus", "alt+o")
            return bekle(lambda: len(gunluk()) >= 2, 5)

        self.assertTrue(bekle(oku, 90), "okuma olmadi\n" + cikti_metni())
        print("panel: baslangictan ilk okumaya %.1f s" % (time.monotonic() - bas), file=sys.stderr)
        okunan = {(k.get("isim"), k.get("ceviri")) for k in gunluk() if k.get("yon") == "oku"}
        self.assertIn(("Crix", "tr(who wants to go hunting tonight)"), okunan, gunluk())
        self.assertIn(("Hassan7", "tr(anyone selling a blue stone)"), okunan, gunluk())
        subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_panel.png")], check=False)

        # Compose: open the bar, type Turkish, preview with Enter, send with Enter.
        yardimci("tus", "alt+y")
        time.sleep(1.5)
        yardimci("yaz", "selam dostlar")
        yardimci("tus", "enter")
        self.assertTrue(bekle(lambda: "selam dostlar" in sunucu.istekler, 20), sunucu.istekler)
        time.sleep(1.0)
        yardimci("tus", "enter")
        self.assertTrue(bekle(lambda: vuruslar.exists() and vuruslar.stat().st_size > 0, 30),
                        "surucuye vurus gelmedi\n" + cikti_metni())
        self.assertTrue(bekle(lambda: any(k.get("yon") == "gonder" for k in gunluk()), 30), gunluk())
        gonderilen = [k for k in gunluk() if k.get("yon") == "gonder"][0]
        self.assertEqual((gonderilen["kaynak"], gonderilen["ceviri"], gonderilen["basarili"]),
                         ("selam dostlar", "tr(selam dostlar)", True))
        self.assertEqual(yardimci("pano").stdout.decode("utf-8"), "tr(selam dostlar)")


    def test_baslatici_guncellemeyi_kurar(self):
        klasor = self.gecici / "guncelleme"
        shutil.copytree(self.kurulum, klasor)
        # The "new version": the same program with a read-me that tells it apart.
        yeni = self.gecici / "yeni.zip"
        with zipfile.ZipFile(ZIP) as eski, zipfile.ZipFile(yeni, "w", zipfile.ZIP_DEFLATED) as z:
            for ad in eski.namelist():
                z.writestr(ad, "YENI SURUM 9.9.9\r\n" if ad == "BENIOKU.txt" else eski.read(ad))
        veri = yeni.read_bytes()
        ozet = hashlib.sha256(veri).hexdigest()
        istenen = []

        class Isleyici(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                istenen.append(self.path)
                if self.path.endswith("/releases/latest"):
                    adres = "http://127.0.0.1:%d/Tarvix.zip" % self.server.server_address[1]
                    govde = json.dumps({"tag_name": "v9.9.9", "assets": [
                        {"name": "Tarvix.zip", "browser_download_url": adres, "size": len(veri),
                         "digest": "sha256:" + ozet}]}).encode()
                    tur = "application/json"
                elif self.path == "/Tarvix.zip":
                    govde, tur = veri, "application/zip"
                else:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Type", tur)
                self.send_header("Content-Length", str(len(govde)))
                self.end_headers()
                self.wfile.write(govde)

            def log_message(self, *a):
                pass

        sunucu = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Isleyici)
        threading.Thread(target=sunucu.serve_forever, daemon=True).start()
        self.addCleanup(sunucu.shutdown)
        ortam = dict(os.environ, TARVIX_GITHUB_API_URL="http://127.0.0.1:%d" % sunucu.server_address[1])
        ortam.pop("TARVIX_KLASOR", None)
        cikti = open(self.gecici / "guncelleme_cikti.txt", "wb")
        self.addCleanup(cikti.close)
        tarvix = subprocess.Popen(["wine", str(klasor / "Tarvix.exe")], env=ortam, cwd=klasor, stdout=cikti,
                                  stderr=subprocess.STDOUT)
        self.addCleanup(lambda: subprocess.run(["wine", "taskkill", "/F", "/IM", "Tarvix.exe"],
                                               capture_output=True, timeout=60))
        self.addCleanup(tarvix.kill)
        self.assertTrue(bekle(lambda: yardimci("var", "Tarvix").returncode == 0, 60), "baslatici gorunmedi")
        # The launcher checks at start; then its update button (bottom right) installs.
        self.assertTrue(bekle(lambda: any(p.endswith("/releases/latest") for p in istenen), 30), istenen)
        time.sleep(2)
        bas = time.monotonic()
        subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_baslatici.png")], check=False)
        # A real click through X on Wine's desktop (which covers the screen from its origin).
        sol, ust, sag, alt = map(int, yardimci("yer", "Tarvix").stdout.split())
        subprocess.run(["xdotool", "mousemove", str(sag - 64), str(alt - 44), "sleep", "0.3", "click", "1"],
                       check=False)
        self.assertTrue(bekle(lambda: "/Tarvix.zip" in istenen, 30), istenen)
        benioku = klasor / "BENIOKU.txt"
        self.assertTrue(bekle(lambda: benioku.read_bytes().startswith(b"YENI SURUM"), 120),
                        (self.gecici / "guncelleme_cikti.txt").read_text(errors="replace")[-2000:])
        # The old program has ended (the script waits for it); the new Tarvix.exe it starts shows
        # its launcher.
        self.assertEqual(tarvix.wait(timeout=30), 0)
        self.assertTrue(bekle(lambda: yardimci("var", "Tarvix").returncode == 0, 60), "yeni surum acilmadi")
        print("guncelleme: dugmeden yeni surume %.1f s" % (time.monotonic() - bas), file=sys.stderr)


if __name__ == "__main__":
    if not ZIP:
        print("TARVIX_WINDOWS_ZIP yok: Windows paketi testleri atlandi")
        sys.exit(77)
    sys.exit(0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1)
