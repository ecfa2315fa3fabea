#pragma once
// The exact text of the activity log and the notes file, free of any I/O: a log record as one
// compact JSON line, the daily file name, and a note's block of lines. Kayitci only adds the clock,
// the lock and the files around these.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_dosya.h"
#include "core/turler.h"

namespace tarvix::kayit {

// A local wall-clock reading, as the logs show it.
struct YerelZaman {
    int yil = 1970;
    int ay = 1;
    int gun = 1;
    int saat = 0;
    int dakika = 0;
    int saniye = 0;
};

// Source of the local time; tests pass a fixed or stepping clock.
using Saat = std::function<YerelZaman()>;
// The machine's local time now.
YerelZaman simdi();

// "2026-08-07 14:03:09"
std::string zaman_metni(const YerelZaman& z);
// "2026-08-07.jsonl": the day's log file.
std::string gunluk_dosya_adi(const YerelZaman& z);

// ---- Log records -------------------------------------------------------------------------------

// A read record: "zaman", "yon" = "oku", "isim", "kanal", "ham", "kaynak", "ceviri",
// "degismedi", "motor", in this order.
Json okuma_kaydi(const YerelZaman& zaman, const std::optional<std::string>& isim,
                 const std::optional<std::string>& kanal, const std::string& ham, const std::string& mesaj,
                 const std::string& ceviri, const std::string& motor);

// A send record: "zaman", "yon" = "gonder", "kaynak", "ceviri", "uzunluk", "degismedi",
// "basarili", "oyunda_goruldu", "motor", "kanal", "hedef", in this order.
Json gonderme_kaydi(const YerelZaman& zaman, const std::string& turkce, const std::string& ingilizce,
                    bool basarili, const std::string& motor, std::optional<bool> oyunda_goruldu,
                    const std::string& kanal, const std::string& hedef);

// One JSON value on one line, members separated by ", " and names by ": ", non-ASCII unescaped,
// invalid UTF-8 replaced. No line end.
std::string json_satiri(const Json& deger);

// ---- Notes -------------------------------------------------------------------------------------

// How many of the rows on screen a note lists at most (the last ones).
inline constexpr std::size_t NOT_EN_COK_SATIR = 6;

// The note's lines without line ends: the dated note, the context rows, the closing rule. Line
// breaks inside a text become separate lines, so the file keeps CR LF throughout.
std::vector<std::string> not_blogu(const YerelZaman& zaman, const std::string& metin,
                                   const std::vector<SatirUclusu>& satirlar);

// The block as appended to the notes file: every line followed by CR LF.
std::string not_metni(const YerelZaman& zaman, const std::string& metin,
                      const std::vector<SatirUclusu>& satirlar);

}  // namespace tarvix::kayit
