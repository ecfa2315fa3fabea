#!/usr/bin/env python3
"""The release workflow cannot run here: it must at least parse, trigger on version tags, and call
the scripts this checkout has, in the order that builds, tests and then packs the archive it
uploads."""
import os
import pathlib
import re
import sys
import unittest

import yaml

KOK = pathlib.Path(__file__).resolve().parents[2]


class SurumIsAkisi(unittest.TestCase):
    def setUp(self):
        self.metin = (KOK / ".github/workflows/release.yml").read_text(encoding="utf-8")
        self.belge = yaml.safe_load(self.metin)

    def test_surum_etiketinde_calisir(self):
        # PyYAML reads the bare key `on` as True.
        tetik = self.belge.get("on", self.belge.get(True))
        self.assertEqual(tetik["push"]["tags"], ["v*"])

    def test_var_olan_betikleri_sirayla_cagirir(self):
        adimlar = [a for is_ in self.belge["jobs"].values() for a in is_["steps"]]
        komutlar = "\n".join(a.get("run", "") for a in adimlar)
        betikler = re.findall(r"(?<![\w/])(scripts/[\w.-]+)", komutlar)
        self.assertEqual(betikler, ["scripts/windows-deps", "scripts/test", "scripts/windows-package"])
        for b in betikler:
            yol = KOK / b
            self.assertTrue(yol.is_file(), b)
            self.assertTrue(os.access(yol, os.X_OK), b + " calistirilabilir degil")

    def test_paketi_yukler(self):
        self.assertIn("dist/Tarvix.zip", self.metin)
        self.assertEqual(self.belge["permissions"]["contents"], "write")


if __name__ == "__main__":
    sys.exit(unittest.main())
