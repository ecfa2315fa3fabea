#!/usr/bin/env python3
"""Benchmark (not a test) of the Windows program under Wine against the Linux build, in one run on
the same screen: start to launcher, start to panel, resident memory idle and after 10 reads, and
read hotkey to rows listed. Medians of a few rounds.

    scripts/windows-package
    TARVIX_WINDOWS_ZIP=dist/Tarvix.zip scripts/test-win32 --calistir python3 tools/bench/wine_bench.py [ROUNDS]

scripts/test-win32 gives the X screen (no window manager: Wine draws its own desktop; the Linux
panel runs on the bare screen) and the Wine session. The rows come from the stand-in game's chat
and a loopback translation service (tests/win32/paket_testi.py's).
"""
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

KOK = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(KOK / "tests" / "win32"))
import paket_testi as p  # noqa: E402

TURLAR = int(sys.argv[1]) if len(sys.argv) > 1 else 3
SOHBET = "Crix(Party):who wants to go hunting tonight\nHassan7:anyone selling a blue stone\n"
AYAR = {"surec_adi": "sro_client.exe", "pencere_sinifi": "CLIENT",
        "panel": {"x": 1000, "y": 200, "genislik": 440, "yukseklik": 380, "kilitli": True, "oyuna_yapisik": False}}


def rss_mb(pid):
    for satir in pathlib.Path("/proc/%d/status" % pid).read_text().splitlines():
        if satir.startswith("VmRSS:"):
            return int(satir.split()[1]) / 1024
    return float("nan")


def gunluk_sayisi(klasor):
    return sum(len([s for s in f.read_text(encoding="utf-8").splitlines() if s.strip()])
               for f in (klasor / "kayitlar").glob("*.jsonl"))


class Yan:
    """One side: how to start the program, wait for a window, press the read hotkey."""

    def __init__(self, ad, klasor, komut, ortam):
        self.ad, self.klasor, self.komut, self.ortam = ad, klasor, komut, ortam

    def baslat(self, *argumanlar):
        return subprocess.Popen(self.komut + list(argumanlar), cwd=self.klasor, env=self.ortam,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def bekle(self, baslik):
        if self.ad == "wine":
            return p.yardimci("bekle", baslik).returncode == 0
        # xdotool's own --sync looks only twice a second.
        return p.bekle(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % baslik],
                                              capture_output=True).returncode == 0, 60)

    def oku(self):
        """Presses the read hotkey over the game; the time just after the press."""
        if self.ad == "wine":
            p.yardimci("one", "CLIENT")
            p.yardimci("tus", "alt+o")
            return time.monotonic()
        oyun = subprocess.run(["xdotool", "search", "--classname", "CLIENT"], capture_output=True, text=True)
        if oyun.stdout.split():
            subprocess.run(["xdotool", "windowactivate", oyun.stdout.split()[0]], capture_output=True)
        subprocess.run(["xdotool", "key", "alt+o"], capture_output=True)
        return time.monotonic()

    def kapat(self, surec):
        surec.kill()
        surec.wait()
        if self.ad == "wine":
            subprocess.run(["wine", "taskkill", "/F", "/IM", "Tarvix.exe"], capture_output=True, timeout=60)
        time.sleep(1)


def tur(yan, oyun_komutu, sunucu):
    olcum = {}
    (yan.klasor / "ayar.json").write_text(json.dumps(AYAR), encoding="utf-8")
    shutil.rmtree(yan.klasor / "kayitlar", ignore_errors=True)

    bas = time.monotonic()
    t = yan.baslat()
    yan.bekle("Tarvix")
    olcum["baslatici_s"] = time.monotonic() - bas
    yan.kapat(t)

    oyun = subprocess.Popen(oyun_komutu, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=yan.ortam)
    time.sleep(3)
    bas = time.monotonic()
    t = yan.baslat("--panel")
    yan.bekle("Tarvix")
    olcum["panel_s"] = time.monotonic() - bas
    time.sleep(5)
    olcum["rss_bosta_mb"] = rss_mb(t.pid)
    # The first read: from the hotkey press to the rows in the day's log (written as they are listed).
    # The hotkeys are registered a moment after the panel shows: press until a read happens.
    for _ in range(20):
        bas = yan.oku()
        if p.bekle(lambda: gunluk_sayisi(yan.klasor) >= 2, 5):
            olcum["okuma_s"] = time.monotonic() - bas
            break
    for _ in range(9):
        yan.oku()
        time.sleep(1.5)
    olcum["rss_10_okuma_mb"] = rss_mb(t.pid)
    yan.kapat(t)
    oyun.kill()
    oyun.wait()
    return olcum


def main():
    if not p.ZIP:
        print("wine_bench: TARVIX_WINDOWS_ZIP yok", file=sys.stderr)
        return 2
    gecici = pathlib.Path(tempfile.mkdtemp(prefix="tarvix-wine-bench-"))
    sunucu = p.CeviriSunucusu()
    try:
        sohbet = gecici / "sohbet.txt"
        sohbet.write_text(SOHBET, encoding="utf-8")
        win = gecici / "win"
        with zipfile.ZipFile(p.ZIP) as z:
            z.extractall(win)
        lin = gecici / "linux"
        lin.mkdir()
        ortam = dict(os.environ, TARVIX_GOOGLE_URL=sunucu.url, TARVIX_MYMEMORY_URL="http://127.0.0.1:1/get",
                     TARVIX_GITHUB_API_URL="http://127.0.0.1:1")
        ortam.pop("TARVIX_KLASOR", None)
        linux_ikili = pathlib.Path(p.LINUX)
        yanlar = [
            (Yan("wine", win, ["wine", str(win / "Tarvix.exe")], ortam),
             ["wine", str(p.INSA / "bin" / "sro_client.exe"), "--sohbet", p.winepath(sohbet)]),
            (Yan("linux", lin, [str(linux_ikili)], dict(ortam, TARVIX_KLASOR=str(lin))),
             [str(linux_ikili.parent / "sro_client.exe"), "--sohbet", str(sohbet)]),
        ]
        sonuclar = {}
        for yan, oyun in yanlar:
            olcumler = [tur(yan, oyun, sunucu) for _ in range(TURLAR)]
            sonuclar[yan.ad] = {k: statistics.median(o[k] for o in olcumler if k in o)
                                for k in olcumler[0]}
        print("olcum (medyan, %d tur)     %10s %10s" % (TURLAR, "wine", "linux"))
        for k in sonuclar["wine"]:
            print("  %-24s %10.2f %10.2f" % (k, sonuclar["wine"][k], sonuclar["linux"].get(k, float("nan"))))
    finally:
        sunucu.kapat()
        shutil.rmtree(gecici, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
