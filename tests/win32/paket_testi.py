#!/usr/bin/env python3
"""The packaged Windows program, run from its unpacked archive under Wine (scripts/test-win32 gives
the X screen, the Wine prefix and a running wineserver):

- `Tarvix.exe --resim-oku` reads the sample chat images as the Linux build does (a few letters
  may differ: the libraries are built with another compiler);
- `Tarvix.exe --panel` beside the Win32 stand-in game: the read hotkey lists the translated rows
  and writes the day's log; the compose bar sends a line (the stand-in keyboard library, in
  surucu, records the strokes, the clipboard holds the English),
  then closing the panel ends the process cleanly;
- an update, from the launcher and from the panel's settings window: a newer release (another
  version, _internal with a file changed, one added, one removed) on a loopback stand-in for
  GitHub is downloaded, checked and installed by the real replacement script in Wine's cmd, with
  stand-ins of ours for the tools Wine lacks; the old process ends before any file changes, the
  new version starts, and the player's files and driver library stay;
- with plain Wine windows under openbox (no virtual desktop), Alt+Y over the game moves the X
  focus to the compose bar (Alt+N to the notes field): letters typed through X reach it, not the game;
  in notes mode a click through X on a row over the game picks that row, and the game hears neither
  the click nor the note typed after it;
- the region selector opens beside a running panel, from Tarvix.exe --bolge and from the settings
  window, and saves the rectangle drawn;
- a library missing from _internal is named in the start-up box.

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
import re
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
# The running release's version, as the one place that sets it has it.
SURUM = re.search(r'SURUM = "([0-9.]+)"', (KOK / "core" / "surum.h").read_text()).group(1)


def winepath(yol):
    return subprocess.run(["winepath", "-w", str(yol)], capture_output=True, text=True, check=True).stdout.strip()


def bekle(kosul, sure):
    son = time.monotonic() + sure
    while time.monotonic() < son:
        if kosul():
            return True
        time.sleep(0.25)
    return kosul()


def tikla(x, y):
    """A real click through X on Wine's desktop (which covers the screen from its origin)."""
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.3", "click", "1"], check=False)


def yardimci(*argumanlar, **kw):
    return subprocess.run(["wine", str(INSA / "bin" / "paket_yardimci.exe"), *argumanlar], capture_output=True,
                          timeout=60, **kw)


def wine_yeri(baslik):
    """(left, top, right, bottom) on Wine's desktop of the visible window with that title, or None."""
    return tuple(map(int, yardimci("yer", baslik).stdout.split())) or None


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
                        "surucu/BENIOKU.txt"]:
            self.assertIn(gerekli, adlar)
        # The start-up program imports nothing from _internal: only the system's DLLs.
        cikti = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(self.exe)], capture_output=True,
                               text=True, check=True).stdout
        dll = {s.split(":")[1].strip().lower() for s in cikti.splitlines() if "DLL Name:" in s}
        self.assertFalse({d for d in dll if not d.startswith(("kernel32", "user32", "shell32", "msvcrt",
                                                               "api-ms-win"))}, dll)

    def test_eksik_kutuphane_adiyla_soylenir(self):
        # A library of the program missing from _internal: the start-up box names it, not the program.
        klasor = self.gecici / "eksik"
        shutil.copytree(self.kurulum, klasor)
        (klasor / "_internal" / "libzip.dll").unlink()
        tarvix = subprocess.Popen(["wine", str(klasor / "Tarvix.exe")], cwd=klasor, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self.addCleanup(tarvix.kill)
        self.assertTrue(bekle(lambda: yardimci("var", "Tarvix").returncode == 0, 60), "kutu gorunmedi")
        metin = yardimci("metin", "Tarvix").stdout.decode("utf-8", errors="replace")
        self.assertIn("libzip.dll bulunamadı (tarvix_program.dll bunu istiyor)", metin)
        yardimci("tus", "enter")
        self.assertEqual(tarvix.wait(timeout=30), 1)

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

    def _panel_ayarlari(self, klasor, kilitli=True, **ek):
        """Settings for the panel beside the game and the loopback translator; answers the server
        and the programs' environment (`ek` added to it)."""
        # The panel right of the game's 900-pixel-wide window, off its chat box: the screen copy that
        # reads the game under Wine would take in whatever lies over it.
        (klasor / "ayar.json").write_text(json.dumps({
            "surec_adi": "sro_client.exe",
            "panel": {"x": 1000, "y": 200, "genislik": 440, "yukseklik": 380, "kilitli": kilitli,
                      "oyuna_yapisik": False}}), encoding="utf-8")
        sunucu = CeviriSunucusu()
        self.addCleanup(sunucu.kapat)
        ortam = dict(os.environ, TARVIX_GOOGLE_URL=sunucu.url, TARVIX_MYMEMORY_URL="http://127.0.0.1:1/get",
                     TARVIX_GITHUB_API_URL="http://127.0.0.1:1", **ek)
        ortam.pop("TARVIX_KLASOR", None)
        return sunucu, ortam

    def test_panel_okur_ve_gonderir(self):
        klasor = self.gecici / "panel"
        shutil.copytree(self.kurulum, klasor)
        # The player's driver library goes into surucu beside Tarvix.exe, as the read-me says.
        (klasor / "surucu").mkdir(exist_ok=True)
        shutil.copy(INSA / "sahte_surucu" / "interception.dll", klasor / "surucu")
        vuruslar = self.gecici / "vuruslar.txt"
        sohbet = self.gecici / "sohbet.txt"
        giden = self.gecici / "giden.txt"
        sohbet.write_text("Crix(Party):who wants to go hunting tonight\nHassan7:anyone selling a blue stone\n",
                          encoding="utf-8")
        sunucu, ortam = self._panel_ayarlari(klasor, TARVIX_SAHTE_SURUCU_KAYIT=winepath(vuruslar))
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

        # Closing after reads: the threads that matched regular expressions have ended, and the
        # process ends cleanly (a crash leaves Wine's crash box holding it and its lock).
        self.assertEqual(yardimci("kapat", "Tarvix").returncode, 0)
        try:
            kod = tarvix.wait(timeout=30)
        except subprocess.TimeoutExpired:
            kod = None
        self.assertEqual(kod, 0, "panel temiz kapanmadi\n" + cikti_metni())
        self.assertNotIn("page fault", cikti_metni())


    # ---- Focus with plain Wine windows -----------------------------------------------------------

    def _duz_pencereler(self):
        """Plain Wine windows under a real window manager, as a player running Wine has them: the
        programs of this test get a desktop of their own without a size (so not Wine's virtual
        one), and openbox manages the X windows. Both are undone at clean-up."""
        for exe in ("Tarvix.exe", "sro_client.exe"):
            anahtar = "HKCU\\Software\\Wine\\AppDefaults\\%s\\Explorer" % exe
            subprocess.run(["wine", "reg", "add", anahtar, "/v", "Desktop", "/d", "TarvixDuz", "/f"],
                           capture_output=True, check=True)
            self.addCleanup(subprocess.run, ["wine", "reg", "delete", anahtar, "/f"], capture_output=True)
        wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(wm.wait)
        self.addCleanup(wm.terminate)
        yonetici = lambda: b"window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                          capture_output=True).stdout
        self.assertTrue(bekle(yonetici, 20), "openbox baslamadi")

    @staticmethod
    def _x_odagi():
        r = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, text=True)
        return r.stdout.strip()

    def _oyun_onde(self):
        subprocess.run(["xdotool", "search", "--name", "^SRO_Client$", "windowactivate", "--sync"],
                       capture_output=True, timeout=10)
        return self._x_odagi() == "SRO_Client"

    def _oyun_ve_panel(self, ad, klasor, ortam, oyun_secenekleri=()):
        """Starts the stand-in game and Tarvix --panel from `klasor` (its output in <ad>_cikti.txt);
        both end at clean-up."""
        oyun = subprocess.Popen(["wine", str(INSA / "bin" / "sro_client.exe"), *oyun_secenekleri], env=ortam,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(oyun.kill)
        cikti = open(self.gecici / (ad + "_cikti.txt"), "wb")
        self.addCleanup(cikti.close)
        tarvix = subprocess.Popen(["wine", str(klasor / "Tarvix.exe"), "--panel"], env=ortam, cwd=klasor,
                                  stdout=cikti, stderr=subprocess.STDOUT)
        self.addCleanup(tarvix.kill)

    def _duz_pencerede_panel(self, ad, sohbet=None, **panel):
        """The stand-in game (its sent lines, clicks and keys recorded) and Tarvix --panel with plain
        Wine windows under openbox; `panel` changes the panel's settings. Answers the folder, the
        translator, the game's sent-lines file and its events file."""
        self._duz_pencereler()
        klasor = self.gecici / ad
        shutil.copytree(self.kurulum, klasor)
        giden, olaylar = self.gecici / (ad + "_giden.txt"), self.gecici / (ad + "_olaylar.txt")
        sunucu, ortam = self._panel_ayarlari(klasor)
        if panel:
            ayar = json.loads((klasor / "ayar.json").read_text(encoding="utf-8"))
            ayar["panel"].update(panel)
            (klasor / "ayar.json").write_text(json.dumps(ayar), encoding="utf-8")
        secenekler = ["--giden", winepath(giden), "--olaylar", winepath(olaylar)]
        if sohbet:
            secenekler += ["--sohbet", winepath(sohbet)]
        self._oyun_ve_panel(ad, klasor, ortam, secenekler)
        # A panel that keeps to the game shows while the game is in front.
        panel_var = lambda: self._oyun_onde() and subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Tarvix$"], capture_output=True).returncode == 0
        self.assertTrue(bekle(panel_var, 90), "panel gorunmedi")
        return klasor, sunucu, giden, olaylar

    def test_duz_pencerelerde_yazma_cubugu_klavyeyi_alir(self):
        """Alt+Y (then Alt+N) over the game in front: the keyboard (the X focus, not only Wine's own)
        moves to the compose bar (the notes field), so what is typed is Tarvix's, never the game's."""
        klasor, sunucu, giden, _ = self._duz_pencerede_panel("odak")
        oyun_onde = self._oyun_onde

        # The hotkeys are registered a moment after the panel shows: press until the bar takes the
        # letters (the translator hears them as a preview on Enter).
        def yaz():
            self.assertTrue(bekle(oyun_onde, 10), "oyun one gelmedi: " + self._x_odagi())
            subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+y"], check=False)
            time.sleep(1.5)
            subprocess.run(["xdotool", "type", "--delay", "60", "selam"], check=False)
            subprocess.run(["xdotool", "key", "Return"], check=False)
            return bekle(lambda: "selam" in sunucu.istekler, 4)

        basarili = bekle(yaz, 40)
        subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_duz_odak.png")], check=False)
        self.assertTrue(basarili, "yazilan cubuga gelmedi; X odagi: %r, istekler: %r\n%s" % (
            self._x_odagi(), sunucu.istekler,
            (self.gecici / "odak_cikti.txt").read_text(encoding="utf-8", errors="replace")[-2000:]))
        self.assertEqual(self._x_odagi(), "Tarvix")
        # Whatever the game heard would end in its chat as a sent line on a second Enter.
        subprocess.run(["xdotool", "key", "Escape"], check=False)
        time.sleep(0.5)
        self.assertFalse(giden.exists() and giden.read_text(encoding="utf-8").strip(),
                         giden.read_text(encoding="utf-8") if giden.exists() else "")

        # The notes field the same way (no rows yet: Alt+N opens it for typing at once).
        self.assertTrue(bekle(oyun_onde, 10), "oyun one gelmedi: " + self._x_odagi())
        subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+n"], check=False)
        time.sleep(1.5)
        subprocess.run(["xdotool", "type", "--delay", "60", "not bir"], check=False)
        subprocess.run(["xdotool", "key", "Return"], check=False)
        notlar = klasor / "NOTLARIM.txt"
        self.assertTrue(bekle(lambda: notlar.exists() and "not bir" in notlar.read_text(encoding="utf-8"), 10),
                        "not alanina yazilamadi; X odagi: %r" % self._x_odagi())

    def test_duz_pencerelerde_not_satiri_tiklamayla_secilir(self):
        """Notes mode over the game with plain Wine windows: a click on a row reaches the panel, which
        takes that row for the note and moves the keyboard to the notes field; the game hears
        neither the click nor the typed note."""
        sohbet = self.gecici / "not_sohbet.txt"
        sohbet.write_text("Crix(Party):who wants to go hunting tonight\nHassan7:anyone selling a blue stone\n",
                          encoding="utf-8")
        # The panel over the game's scene (off its chat box), locked as a player keeps it.
        klasor, _, giden, olaylar = self._duz_pencerede_panel("not_tik", sohbet, x=120, y=260)

        def gunluk():
            return [json.loads(s) for d in sorted((klasor / "kayitlar").glob("*.jsonl"))
                    for s in d.read_text(encoding="utf-8").splitlines() if s.strip()]

        def oku():
            self.assertTrue(bekle(self._oyun_onde, 10), "oyun one gelmedi: " + self._x_odagi())
            subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+o"], check=False)
            return bekle(lambda: len(gunluk()) >= 2, 5)

        self.assertTrue(bekle(oku, 90), "okuma olmadi")
        time.sleep(1)
        # Playing: a click into the game's scene, beside the panel, then the note hotkey.
        self.assertTrue(bekle(self._oyun_onde, 10), "oyun one gelmedi: " + self._x_odagi())
        tikla(700, 1000)
        self.assertTrue(bekle(lambda: olaylar.exists() and "tik" in olaylar.read_text(), 10),
                        "oyun tiklamayi duymadi")
        subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+n"], check=False)
        time.sleep(1.5)
        oncesi = olaylar.read_text() if olaylar.exists() else ""

        # The first (oldest) row lies under the top bar, at the top of the list: a click on its translation.
        yer = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tarvix$", "getwindowgeometry",
                              "--shell"], capture_output=True, text=True).stdout
        g = dict(satir.split("=", 1) for satir in yer.split() if "=" in satir)
        tikla(int(g["X"]) + 150, int(g["Y"]) + 72)
        time.sleep(1.0)
        subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_not_satir.png")], check=False)
        subprocess.run(["xdotool", "type", "--delay", "60", "avlanmak olmali"], check=False)
        subprocess.run(["xdotool", "key", "Return"], check=False)

        notlar = klasor / "NOTLARIM.txt"
        self.assertTrue(bekle(lambda: notlar.exists() and "avlanmak olmali" in notlar.read_text(encoding="utf-8"), 10),
                        "not alinmadi; X odagi: %r, oyunun olaylari: %r" % (
                            self._x_odagi(), (olaylar.read_text() if olaylar.exists() else "")[len(oncesi):]))
        not_metni = notlar.read_text(encoding="utf-8")
        # The clicked row alone is the note's context (without a pick every listed row would be).
        self.assertIn("tr(who wants to go hunting tonight)", not_metni)
        self.assertNotIn("anyone selling a blue stone", not_metni)
        sonrasi = olaylar.read_text() if olaylar.exists() else ""
        self.assertEqual(sonrasi[len(oncesi):], "", "oyun tiklamayi ya da tuslari aldi")
        self.assertFalse(giden.exists() and giden.read_text(encoding="utf-8").strip())

    # ---- Region selector -------------------------------------------------------------------------

    def test_bolge_secici_panel_acikken_iki_yoldan_acilir(self):
        """Tarvix.exe --bolge (what Bolge-Sec.bat runs) and the settings window's button both open the
        selector beside a running panel; a rectangle chosen goes into ayar.json."""
        klasor = self.gecici / "bolge"
        shutil.copytree(self.kurulum, klasor)
        sunucu, ortam = self._panel_ayarlari(klasor, kilitli=False)
        oyun = subprocess.Popen(["wine", str(INSA / "bin" / "sro_client.exe")], env=ortam,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(oyun.kill)
        panel = subprocess.Popen(["wine", str(klasor / "Tarvix.exe"), "--panel"], env=ortam, cwd=klasor,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(panel.kill)
        self.assertTrue(bekle(lambda: yardimci("var", "Tarvix").returncode == 0, 90), "panel gorunmedi")
        time.sleep(2)
        baslik = "Tarvix - Chat bolgesini sec"

        # The settings window's route: a rectangle dragged over the frame and saved.
        sol, ust, sag, alt = self._ayarlari_ac()
        subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_bolge_ayarlar.png")], check=False)
        tikla(sol + 69, ust + 356)  # "Chat alanını seç…", under the hidden channels
        self.assertTrue(bekle(lambda: yardimci("var", baslik).returncode == 0, 60), "ayarlardan secici acilmadi")
        time.sleep(1.5)
        subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_bolge_secici.png")], check=False)
        # The 900 x 1365 frame, unscaled and centred on the 1920 x 1440 desktop.
        x0, y0 = (1920 - 900) // 2, (1440 - 1365) // 2
        subprocess.run(["xdotool", "mousemove", str(x0 + 20), str(y0 + 1190), "mousedown", "1",
                        "mousemove", str(x0 + 400), str(y0 + 1300), "mousemove", str(x0 + 800), str(y0 + 1350),
                        "mouseup", "1"], check=False)
        time.sleep(0.5)
        yardimci("tus", "enter")
        kutu = lambda: json.loads((klasor / "ayar.json").read_text(encoding="utf-8")).get("chat_kutusu")
        self.assertTrue(bekle(lambda: kutu() not in (None, [0, 1205, 900, 1365]), 30), kutu())
        k = kutu()
        self.assertTrue(abs(k[0] - 20) <= 2 and abs(k[1] - 1190) <= 2 and abs(k[2] - 800) <= 2
                        and abs(k[3] - 1350) <= 2, k)
        self.assertIsNone(panel.poll(), "panel kapandi")
        # The selector tells the outcome in a box of its own; closing it ends the selector.
        self.assertTrue(bekle(lambda: yardimci("var", "Tarvix - Chat bolgesi").returncode == 0, 30))
        yardimci("kapat", "Tarvix - Chat bolgesi")
        self.assertTrue(bekle(lambda: yardimci("var", "Tarvix - Chat bolgesi").returncode != 0, 30))


        # The batch file's route, cancelled with Escape.
        yardimci("one", "CLIENT")
        secici = subprocess.Popen(["wine", str(klasor / "Tarvix.exe"), "--bolge"], env=ortam, cwd=klasor,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.addCleanup(secici.kill)
        self.assertTrue(bekle(lambda: yardimci("var", baslik).returncode == 0, 60),
                        "secici acilmadi: " + (secici.stdout.read(2000).decode(errors="replace")
                                               if secici.poll() is not None else "hala calisiyor"))
        time.sleep(1)
        yardimci("tus", "escape")
        self.assertEqual(secici.wait(timeout=30), 0)
        self.assertIn(b"Bolge secimi iptal edildi.", secici.stdout.read())

        # This folder has no driver library: a send says what to install and where it goes (the
        # text itself is the Win32 driver test's; here the screenshot shows it in the panel).
        yardimci("one", "CLIENT")
        yardimci("tus", "alt+y")
        time.sleep(1.5)
        yardimci("yaz", "selam")
        yardimci("tus", "enter")
        self.assertTrue(bekle(lambda: "selam" in sunucu.istekler, 20), sunucu.istekler)
        time.sleep(1.0)
        yardimci("tus", "enter")
        time.sleep(4)
        subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_surucu_yok.png")], check=False)

    @staticmethod
    def _x_yeri(baslik):
        """(left, top, right, bottom) on the X screen of the first visible window with that title
        (plain Wine windows live outside the helper's desktop), or None."""
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % baslik, "getwindowgeometry",
                            "--shell"], capture_output=True, text=True)
        g = {}
        for satir in r.stdout.split():
            ad, _, deger = satir.partition("=")
            g.setdefault(ad, deger)
        if not {"X", "Y", "WIDTH", "HEIGHT"} <= g.keys():
            return None
        x, y = int(g["X"]), int(g["Y"])
        return x, y, x + int(g["WIDTH"]), y + int(g["HEIGHT"])

    def _bolge_secici_sonrasi_panel_ustte(self, duz):
        """The panel is topmost: once the region selector has closed (from the batch file's route and
        from the settings window's), the game brought to the front stays below it, on the screen as
        in Wine's own stacking."""
        if duz:
            self._duz_pencereler()
        ad = "bolge_ustte_duz" if duz else "bolge_ustte"
        klasor = self.gecici / ad
        shutil.copytree(self.kurulum, klasor)
        sunucu, ortam = self._panel_ayarlari(klasor, kilitli=False)
        self._oyun_ve_panel(ad, klasor, ortam)
        baslik = "Tarvix - Chat bolgesini sec"
        if duz:
            yeri, oyun_one = self._x_yeri, self._oyun_onde
            escape = lambda: subprocess.run(["xdotool", "key", "Escape"], check=False)
        else:
            yeri = wine_yeri
            oyun_one = lambda: yardimci("one", "CLIENT")
            escape = lambda: yardimci("tus", "escape")
        var = lambda b: yeri(b) is not None
        self.assertTrue(bekle(lambda: var("Tarvix"), 90), "panel gorunmedi")

        def sira():
            """The X windows' stacking (what the screen shows and the mouse hits) and, on Wine's
            desktop, Wine's own, each as window titles from the top down."""
            agac = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
            siralar = [re.findall(r'^\s*0x[0-9a-f]+ "([^"]*)":', agac, re.M)]
            if not duz:
                siralar.append(yardimci("sira").stdout.decode("utf-8", errors="replace").splitlines())
            return siralar

        def panel_ustte():
            oyun_one()  # the player goes back to the game
            time.sleep(0.3)
            return all("Tarvix" in s and "SRO_Client" in s and s.index("Tarvix") < s.index("SRO_Client")
                       for s in sira())

        self.assertTrue(bekle(panel_ustte, 20), sira())

        # The batch file's route, cancelled with Escape.
        secici = subprocess.Popen(["wine", str(klasor / "Tarvix.exe"), "--bolge"], env=ortam, cwd=klasor,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(secici.kill)
        self.assertTrue(bekle(lambda: var(baslik), 60), "secici acilmadi")
        time.sleep(1)
        escape()
        self.assertEqual(secici.wait(timeout=30), 0)
        self.assertTrue(bekle(panel_ustte, 5), "secici kapandiktan sonra oyun panelin ustunde: %r" % (sira(),))

        # The settings window's route, cancelled the same way.
        sol, ust, _, _ = self._ayarlari_ac(yeri)
        tikla(sol + 69, ust + 356)  # "Chat alanını seç…"
        self.assertTrue(bekle(lambda: var(baslik), 60), "ayarlardan secici acilmadi")
        time.sleep(1)
        escape()
        self.assertTrue(bekle(lambda: not var(baslik), 30), "secici kapanmadi")
        self.assertTrue(bekle(panel_ustte, 5), "ayarlardan secici kapandiktan sonra oyun panelin ustunde: %r" % (sira(),))
        subprocess.run(["import", "-window", "root", str(KOK / "build" / ("wine_%s.png" % ad))], check=False)

    def test_bolge_secici_kapaninca_panel_oyunun_ustunde(self):
        self._bolge_secici_sonrasi_panel_ustte(duz=False)

    def test_duz_pencerelerde_bolge_secici_kapaninca_panel_oyunun_ustunde(self):
        self._bolge_secici_sonrasi_panel_ustte(duz=True)

    # ---- Update ----------------------------------------------------------------------------------

    def _komut_yedekleri(self):
        """Wine 8's tasklist and robocopy are stubs and it has no timeout, so the update script's wait
        ends at once and its mirror does nothing. Stand-ins of ours (guncelle_araclari.exe, from the
        tools' documented behaviour) go into a folder of the test prefix that WINEPATH puts first;
        nothing of them is shipped."""
        klasor = pathlib.Path(os.environ.get("WINEPREFIX", str(INSA / "wineprefix"))) / "drive_c" / "tarvix-test-araclari"
        klasor.mkdir(parents=True, exist_ok=True)
        for ad in ("tasklist.exe", "timeout.exe", "robocopy.exe"):
            shutil.copy(INSA / "bin" / "guncelle_araclari.exe", klasor / ad)
        return "C:\\tarvix-test-araclari"

    def _yeni_surum_paketi(self, hedef):
        """The next release: its version in the program, one file of _internal changed (the program),
        one added and one removed. Returns the version and the new _internal's files."""
        eski_surum = SURUM
        parcalar = eski_surum.split(".")
        yeni_surum = ".".join(parcalar[:-1] + [str(int(parcalar[-1]) + 1)])
        icerik = {}
        with zipfile.ZipFile(ZIP) as eski:
            for ad in eski.namelist():
                if ad.endswith("/") or ad == "_internal/plugins/imageformats/qico.dll":
                    continue
                veri = eski.read(ad)
                if ad == "_internal/tarvix_program.dll":
                    eski_metin = eski_surum.encode() + b"\0"
                    self.assertGreaterEqual(veri.count(eski_metin), 1, "surum metni programda bulunamadi")
                    veri = veri.replace(eski_metin, yeni_surum.encode() + b"\0")
                icerik[ad] = veri
        icerik["_internal/yeni_surumun_dosyasi.txt"] = b"yalniz yeni surumde\r\n"
        with zipfile.ZipFile(hedef, "w", zipfile.ZIP_DEFLATED) as z:
            for ad, veri in icerik.items():
                z.writestr(ad, veri)
        internal = {ad[len("_internal/"):]: hashlib.sha256(v).hexdigest() for ad, v in icerik.items()
                    if ad.startswith("_internal/")}
        return yeni_surum, internal

    def _guncelleme_sunucusu(self, veri, surum):
        ozet = hashlib.sha256(veri).hexdigest()
        istenen = []

        class Isleyici(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                istenen.append(self.path)
                if self.path.endswith("/releases/latest"):
                    adres = "http://127.0.0.1:%d/Tarvix.zip" % self.server.server_address[1]
                    govde = json.dumps({"tag_name": "v" + surum, "assets": [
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
                # In pieces, so that the download reports percentages on the way (and lasts a
                # moment, for the screenshot of the settings window).
                for i in range(0, len(govde), 1 << 20):
                    self.wfile.write(govde[i:i + (1 << 20)])
                    time.sleep(0.1)

            def log_message(self, *a):
                pass

        sunucu = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Isleyici)
        threading.Thread(target=sunucu.serve_forever, daemon=True).start()
        self.addCleanup(sunucu.shutdown)
        return "http://127.0.0.1:%d" % sunucu.server_address[1], istenen

    @staticmethod
    def _program_dosyalari(klasor):
        """Size and time of every program file the update may change: Tarvix.exe and _internal."""
        durum = {}
        for yol in [klasor / "Tarvix.exe", *sorted((klasor / "_internal").rglob("*"))]:
            try:
                st = yol.stat()
                durum[str(yol.relative_to(klasor))] = (st.st_size, st.st_mtime_ns)
            except FileNotFoundError:
                pass
        return durum

    @staticmethod
    def _oyuncunun_dosyalari(klasor):
        """The player's files as they are; ayar.json by the values the player set (the program fills
        in its defaults and writes the panel's place itself), the others byte for byte."""
        dosyalar = {str(p.relative_to(klasor)): p.read_bytes() for p in
                    [klasor / "NOTLARIM.txt", klasor / "onbellek.json", *sorted((klasor / "kayitlar").glob("*"))]
                    if p.is_file()}
        ayar = json.loads((klasor / "ayar.json").read_text(encoding="utf-8"))
        dosyalar["ayar.json"] = (ayar.get("surec_adi"), ayar.get("guncelleme_deposu"),
                                 ayar.get("panel", {}).get("x"), ayar.get("panel", {}).get("kilitli"))
        return dosyalar

    @staticmethod
    def _oyuncu_dosyalarini_koy(klasor, eski_yere):
        """The player's settings, notes, cache, a day's log and the driver library: where the read-me
        says, or where older read-mes said (inside _internal, which the update mirrors), which the
        program moves to surucu first. Returns the library put there."""
        (klasor / "ayar.json").write_text(json.dumps({
            "surec_adi": "sro_client.exe", "guncelleme_deposu": "tarvix-app/tarvix",
            "panel": {"x": 1000, "y": 200, "genislik": 440, "yukseklik": 380, "kilitli": False,
                      "oyuna_yapisik": False}}, indent=2), encoding="utf-8")
        (klasor / "NOTLARIM.txt").write_text("oyuncunun notu\r\n", encoding="utf-8")
        (klasor / "onbellek.json").write_text('{"en|tr|hello": "merhaba"}', encoding="utf-8")
        (klasor / "kayitlar").mkdir()
        (klasor / "kayitlar" / "2026-12-31.jsonl").write_text('{"yon": "oku"}\n', encoding="utf-8")
        surucu = INSA / "sahte_surucu" / "interception.dll"
        yer = klasor / "_internal" / "interception_dll" if eski_yere else klasor / "surucu"
        yer.mkdir(exist_ok=True)
        shutil.copy(surucu, yer)
        return surucu

    def _degisiklik_izcisi(self, tarvix, klasor):
        """Watches, from now on, whether a program file changes while the old process still runs;
        the old program must be gone before the first file changes."""
        eski_program = self._program_dosyalari(klasor)
        izlenen = {"degisti_calisirken": None, "bitti": False}

        def izle():
            while not izlenen["bitti"]:
                calisiyor = tarvix.poll() is None
                if self._program_dosyalari(klasor) != eski_program:
                    if calisiyor and izlenen["degisti_calisirken"] is None:
                        izlenen["degisti_calisirken"] = time.monotonic()
                    return
                time.sleep(0.05)

        izci = threading.Thread(target=izle, daemon=True)
        izci.start()
        self.addCleanup(lambda: izlenen.update(bitti=True))
        return izci, izlenen

    def _guncelleme_akisi(self, ad, panelden):
        """Installs the next release from the launcher or from the panel's settings window, and checks
        what a player would: the old program ended before any file changed, _internal is the new
        one, the new version runs, and the player's files and driver library are as they were."""
        klasor = self.gecici / ad
        shutil.copytree(self.kurulum, klasor)
        yeni_surum, yeni_internal = self._yeni_surum_paketi(self.gecici / (ad + ".zip"))
        veri = (self.gecici / (ad + ".zip")).read_bytes()
        api, istenen = self._guncelleme_sunucusu(veri, yeni_surum)

        surucu = self._oyuncu_dosyalarini_koy(klasor, eski_yere=panelden)
        ortam = dict(os.environ, TARVIX_GITHUB_API_URL=api, WINEPATH=self._komut_yedekleri(),
                     TARVIX_GOOGLE_URL="http://127.0.0.1:1/translate_a/single",
                     TARVIX_MYMEMORY_URL="http://127.0.0.1:1/get")
        ortam.pop("TARVIX_KLASOR", None)
        cikti = open(self.gecici / (ad + "_cikti.txt"), "wb")
        self.addCleanup(cikti.close)
        tarvix = subprocess.Popen(["wine", str(klasor / "Tarvix.exe"), *(["--panel"] if panelden else [])],
                                  env=ortam, cwd=klasor, stdout=cikti, stderr=subprocess.STDOUT)
        self.addCleanup(lambda: subprocess.run(["wine", "taskkill", "/F", "/IM", "Tarvix.exe"],
                                               capture_output=True, timeout=60))
        self.addCleanup(tarvix.kill)

        def cikti_metni():
            return (self.gecici / (ad + "_cikti.txt")).read_text(errors="replace")[-3000:]

        self.assertTrue(bekle(lambda: yardimci("var", "Tarvix").returncode == 0, 60), "Tarvix gorunmedi")
        if not panelden:
            time.sleep(1)
            eski_baslik = self._baslatici_surum_alani()
            self.assertTrue(eski_baslik)
        # Both check at start: the launcher on its own, the controller quietly.
        self.assertTrue(bekle(lambda: any(p.endswith("/releases/latest") for p in istenen), 60), istenen)
        time.sleep(2)
        oyuncunun = self._oyuncunun_dosyalari(klasor)

        izci, izlenen = self._degisiklik_izcisi(tarvix, klasor)

        bas = time.monotonic()
        if panelden:
            self._ayarlardan_guncelle(yeni_surum)
        else:
            subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_baslatici.png")], check=False)
            # The update button, bottom right.
            sol, ust, sag, alt = map(int, yardimci("yer", "Tarvix").stdout.split())
            tikla(sag - 64, alt - 44)
        self.assertTrue(bekle(lambda: "/Tarvix.zip" in istenen, 30), istenen)
        self.assertEqual(tarvix.wait(timeout=60), 0, cikti_metni())
        self.assertTrue(bekle(lambda: self._program_dosyalari(klasor).get("_internal/yeni_surumun_dosyasi.txt"), 120),
                        "yeni surum kurulmadi\n" + cikti_metni())
        izci.join(timeout=10)
        self.assertIsNone(izlenen["degisti_calisirken"], "dosyalar eski Tarvix kapanmadan degisti")

        # The new version's launcher opens, and its header shows another version than the old one's
        # did (the same program started again would draw the same pixels).
        self.assertTrue(bekle(lambda: yardimci("var", "Tarvix").returncode == 0, 60), "yeni surum acilmadi")
        time.sleep(2)
        if not panelden:
            yeni_baslik = self._baslatici_surum_alani()
            self.assertTrue(yeni_baslik)
            self.assertNotEqual(yeni_baslik, eski_baslik, "baslatici eski surumu gosteriyor")
        subprocess.run(["import", "-window", "root", str(KOK / "build" / ("wine_%s_sonra.png" % ad))], check=False)
        print("guncelleme (%s): dugmeden yeni surume %.1f s" % (ad, time.monotonic() - bas), file=sys.stderr)

        kurulu = {str(p.relative_to(klasor / "_internal")).replace(os.sep, "/"): hashlib.sha256(p.read_bytes()).hexdigest()
                  for p in (klasor / "_internal").rglob("*") if p.is_file()}
        self.assertEqual(kurulu, yeni_internal)
        self.assertEqual(self._oyuncunun_dosyalari(klasor), oyuncunun)
        # The driver library, wherever the player put it, is where the new version looks for it.
        yeni_yer = klasor / "surucu" / "interception.dll"
        self.assertTrue(yeni_yer.is_file() and yeni_yer.read_bytes() == surucu.read_bytes(),
                        "oyuncunun surucu kutuphanesi guncellemede kayboldu")
        return klasor

    def _baslatici_surum_alani(self):
        """The pixels of the launcher's header where its name and version stand (raw RGB), or None."""
        try:
            sol, ust, sag, alt = map(int, yardimci("yer", "Tarvix").stdout.split())
        except ValueError:
            return None
        cikti = subprocess.run(["import", "-window", "root", "-crop", "300x44+%d+%d" % (sol, ust), "+repage",
                                "rgb:-"], capture_output=True)
        return cikti.stdout if cikti.returncode == 0 and cikti.stdout else None

    def _ayarlari_ac(self, yeri=None):
        """Opens the settings window from the (unlocked) panel's gear button; returns its rectangle.
        `yeri` finds a window's rectangle (default: on Wine's desktop)."""
        yeri = yeri or wine_yeri
        sol, ust, sag, alt = yeri("Tarvix")

        def ac():
            # The gear is left of the lock's mode text and the close button, at the header's right.
            # A click that only brought Wine's desktop back to the front is given again.
            tikla(sag - 105, ust + 16)
            return bekle(lambda: yeri("Tarvix Ayarlar") is not None, 10)

        self.assertTrue(ac() or ac() or ac(), "ayarlar acilmadi")
        time.sleep(1)
        return yeri("Tarvix Ayarlar")

    def _ayarlardan_guncelle(self, yeni_surum):
        """Opens the settings window and presses its update button."""
        sol, ust, sag, alt = self._ayarlari_ac()
        subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_ayarlar.png")], check=False)
        # The update button stands right of the version line, near the window's top.
        tikla(sag - 94, ust + 185)
        time.sleep(0.8)
        subprocess.run(["import", "-window", "root", str(KOK / "build" / "wine_ayarlar_indiriyor.png")], check=False)

    def test_baslatici_guncellemeyi_kurar(self):
        self._guncelleme_akisi("guncelleme", panelden=False)

    def test_panel_acikken_guncelleme_kurulur(self):
        self._guncelleme_akisi("panel_guncelleme", panelden=True)


if __name__ == "__main__":
    if not ZIP:
        print("TARVIX_WINDOWS_ZIP yok: Windows paketi testleri atlandi")
        sys.exit(77)
    sys.exit(0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1)
