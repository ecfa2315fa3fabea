/*
 * Turns clock readings, chat texts and screen rows into the strings that Kayitci appends to its
 * files. A log record takes two steps: okuma_kaydi or gonderme_kaydi builds a JSON object from
 * repaired UTF-8, then json_satiri flattens it to one line. A note is gathered as blocks in
 * not_blogu, split into lines, and joined by not_metni. Nothing here keeps state between calls, so
 * the caller supplies the time and does the locking.
 */
#include "log/bicim.h"

#include <cstdio>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "core/metin.h"

namespace tarvix::kayit {

using ortak_metin::kirp;
using ortak_metin::kod_noktasi_sayisi;
using ortak_metin::utf8_onar;

namespace {

std::string iki_hane(int n) {
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "%02d", n);
    return tampon;
}

// Zero padding makes name order equal day order, which Kayitci::kayitlari_oku relies on when it
// sorts the log files.
std::string gun_metni(const YerelZaman& z) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%04d-%02d-%02d", z.yil, z.ay, z.gun);
    return tampon;
}

// An absent value becomes JSON null, while a present but empty one stays a string, so readers can
// tell them apart.
Json metin_ya_da_null(const std::optional<std::string>& deger) {
    return deger ? Json(utf8_onar(*deger)) : Json(nullptr);
}

// Walks objects and arrays by hand because the library's compact dump puts no space after commas
// and colons. Members come out in the object's own iteration order.
void json_yaz(const Json& deger, std::string& cikti) {
    if (deger.is_object()) {
        cikti += '{';
        bool ilk = true;
        for (const auto& [ad, uye] : deger.items()) {
            if (!ilk) cikti += ", ";
            ilk = false;
            cikti += Json(ad).dump(-1, ' ', false, Json::error_handler_t::replace);
            cikti += ": ";
            json_yaz(uye, cikti);
        }
        cikti += '}';
    } else if (deger.is_array()) {
        cikti += '[';
        bool ilk = true;
        for (const auto& oge : deger) {
            if (!ilk) cikti += ", ";
            ilk = false;
            json_yaz(oge, cikti);
        }
        cikti += ']';
    } else {
        // Strings are escaped here, so a line break inside a chat text becomes \n and the record
        // stays on one physical line, as the line-based reader needs.
        cikti += deger.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// Splits at CR LF, lone LF and lone CR.
void satirlara_bol(std::string_view metin, std::vector<std::string>& satirlar) {
    std::size_t bas = 0;
    for (std::size_t i = 0; i < metin.size(); ++i) {
        if (metin[i] != '\r' && metin[i] != '\n') continue;
        satirlar.emplace_back(metin.substr(bas, i - bas));
        // Skips the LF of a CR LF pair, which would otherwise add an empty line: "a\r\nb" gives
        // "a" and "b".
        if (metin[i] == '\r' && i + 1 < metin.size() && metin[i + 1] == '\n') ++i;
        bas = i + 1;
    }
    // The remainder is added even when empty, so empty text yields one empty line and a trailing
    // break yields a final empty one.
    satirlar.emplace_back(metin.substr(bas));
}

// A missing or empty name gives no prefix, not a bare ": ".
std::string kim(const SatirUclusu& satir) {
    return satir.isim && !satir.isim->empty() ? *satir.isim + ": " : std::string();
}

}  // namespace

YerelZaman simdi() {
    // The clock is read once and then split, so date and time cannot fall on different sides of
    // midnight.
    const QDateTime an = QDateTime::currentDateTime();
    const QDate gun = an.date();
    const QTime saat = an.time();
    return {gun.year(), gun.month(), gun.day(), saat.hour(), saat.minute(), saat.second()};
}

std::string zaman_metni(const YerelZaman& z) {
    return gun_metni(z) + " " + iki_hane(z.saat) + ":" + iki_hane(z.dakika) + ":" + iki_hane(z.saniye);
}

std::string gunluk_dosya_adi(const YerelZaman& z) { return gun_metni(z) + ".jsonl"; }

Json okuma_kaydi(const YerelZaman& zaman, const std::optional<std::string>& isim,
                 const std::optional<std::string>& kanal, const std::string& ham, const std::string& mesaj,
                 const std::string& ceviri, const std::string& motor) {
    const std::string kaynak = utf8_onar(mesaj);
    const std::string sonuc = utf8_onar(ceviri);
    Json kayit = Json::object();
    kayit["zaman"] = zaman_metni(zaman);
    kayit["yon"] = "oku";
    kayit["isim"] = metin_ya_da_null(isim);
    kayit["kanal"] = metin_ya_da_null(kanal);
    kayit["ham"] = utf8_onar(ham);
    kayit["kaynak"] = kaynak;
    kayit["ceviri"] = sonuc;
    // Both sides are trimmed first, so a difference in outer whitespace alone still counts as
    // unchanged.
    kayit["degismedi"] = kirp(kaynak) == kirp(sonuc);
    kayit["motor"] = utf8_onar(motor);
    return kayit;
}

Json gonderme_kaydi(const YerelZaman& zaman, const std::string& turkce, const std::string& ingilizce,
                    bool basarili, const std::string& motor, std::optional<bool> oyunda_goruldu,
                    const std::string& kanal, const std::string& hedef) {
    const std::string kaynak = utf8_onar(turkce);
    const std::string sonuc = utf8_onar(ingilizce);
    Json kayit = Json::object();
    kayit["zaman"] = zaman_metni(zaman);
    kayit["yon"] = "gonder";
    kayit["kaynak"] = kaynak;
    kayit["ceviri"] = sonuc;
    // Counted on the repaired text, so it matches what is stored under "ceviri".
    kayit["uzunluk"] = kod_noktasi_sayisi(sonuc);
    kayit["degismedi"] = kirp(kaynak) == kirp(sonuc);
    kayit["basarili"] = basarili;
    // Three states: true, false, and null when the caller has no answer.
    kayit["oyunda_goruldu"] = oyunda_goruldu ? Json(*oyunda_goruldu) : Json(nullptr);
    kayit["motor"] = utf8_onar(motor);
    kayit["kanal"] = utf8_onar(kanal);
    kayit["hedef"] = utf8_onar(hedef);
    return kayit;
}

std::string json_satiri(const Json& deger) {
    std::string cikti;
    json_yaz(deger, cikti);
    return cikti;
}

std::vector<std::string> not_blogu(const YerelZaman& zaman, const std::string& metin,
                                   const std::vector<SatirUclusu>& satirlar) {
    std::vector<std::string> bloklar;
    bloklar.push_back("[" + gun_metni(zaman) + " " + iki_hane(zaman.saat) + ":" + iki_hane(zaman.dakika) + "] " +
                      kirp(metin));
    // A single row always shows its raw text; with several, the raw text appears only where it
    // differs. With no rows, the note is followed directly by the closing rule.
    if (satirlar.size() == 1) {
        const SatirUclusu& satir = satirlar.front();
        bloklar.push_back("    satir : " + kim(satir) + satir.ham);
        bloklar.push_back("    ceviri: " + satir.ceviri);
    } else if (satirlar.size() > 1) {
        bloklar.push_back("    o an ekranda:");
        // The size test keeps the unsigned subtraction from wrapping. With 8 rows and a limit of
        // 6, listing starts at index 2.
        const std::size_t ilk = satirlar.size() > NOT_EN_COK_SATIR ? satirlar.size() - NOT_EN_COK_SATIR : 0;
        for (std::size_t i = ilk; i < satirlar.size(); ++i) {
            const SatirUclusu& satir = satirlar[i];
            bloklar.push_back("      " + kim(satir) + satir.ceviri);
            const std::string ham = kirp(satir.ham);
            if (!ham.empty() && ham != kirp(satir.ceviri))
                bloklar.push_back("        (ingilizcesi: " + satir.ham + ")");
        }
    }
    bloklar.push_back(std::string(60, '-'));

    std::vector<std::string> cikti;
    // Splitting comes last, so breaks inside the note, a name or a row are all caught;
    // continuation lines get no added indent.
    for (const std::string& b : bloklar) satirlara_bol(utf8_onar(b), cikti);
    return cikti;
}

std::string not_metni(const YerelZaman& zaman, const std::string& metin,
                      const std::vector<SatirUclusu>& satirlar) {
    std::string cikti;
    for (const std::string& satir : not_blogu(zaman, metin, satirlar)) {
        cikti += satir;
        // The last line is ended too, so the next appended note starts on a fresh line.
        cikti += "\r\n";
    }
    return cikti;
}

}  // namespace tarvix::kayit
