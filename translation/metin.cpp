#include "translation/metin.h"

#include <cstdio>

#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace tarvix::ceviri_metni {

QStringList satirlara_bol(const QString& metin) {
    QStringList satirlar;
    QString satir;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const char16_t c = metin[i].unicode();
        switch (c) {
            case u'\r':
                // Steps over the LF of a CR LF pair, so the pair counts as one line end, not two.
                if (i + 1 < metin.size() && metin[i + 1] == u'\n') ++i;
                [[fallthrough]];
            case u'\n':
            case 0x0B:
            case 0x0C:
            case 0x1C:
            case 0x1D:
            case 0x1E:
            case 0x85:
            case 0x2028:
            case 0x2029:
                satirlar.push_back(satir);
                satir.clear();
                break;
            default:
                satir.append(QChar(c));
        }
    }
    // "a\n\nb" gives a, an empty line and b; "a\n" gives just a.
    if (!satir.isEmpty()) satirlar.push_back(satir);
    return satirlar;
}

std::string hata_ozeti(std::string_view mesaj, std::string_view tur) {
    QString m = q(mesaj).trimmed();
    m.replace(u'\n', u' ');
    // Cut at 180 code points, never inside a surrogate pair.
    qsizetype birim = 0;
    for (int sayac = 0; birim < m.size() && sayac < 180; ++sayac)
        birim += (m[birim].isHighSurrogate() && birim + 1 < m.size()) ? 2 : 1;
    m.truncate(birim);
    if (m.isEmpty()) return std::string(tur);
    return u8(m);
}

std::string hata_ozeti(const std::exception& hata) {
    std::string tur = typeid(hata).name();
#if defined(__GNUC__)
    int durum = 0;
    // __cxa_demangle allocates with malloc, hence free as the deleter; on failure the raw name
    // stays.
    std::unique_ptr<char, void (*)(void*)> ad(abi::__cxa_demangle(tur.c_str(), nullptr, nullptr, &durum), std::free);
    if (durum == 0 && ad) tur = ad.get();
#endif
    return hata_ozeti(hata.what(), tur);
}

std::string kisa_kod(std::string_view kod) {
    // Without a "-" find returns npos, and substr keeps the whole code.
    return ortak_metin::ascii_kucuk(kod.substr(0, kod.find('-')));
}

std::string saatte(int saat, int dakika) {
    // The suffix follows the last word read aloud: the minutes, or the hour at a full hour.
    // Ones: bir, iki, üç, dört, beş, altı, yedi, sekiz, dokuz; tens: on, yirmi, otuz, kırk, elli.
    static const char* const BIRLER[] = {"da", "de", "de", "te", "te", "te", "da", "de", "de", "da"};
    static const char* const ONLAR[] = {"da", "da", "de", "da", "ta", "de"};
    const int son = dakika != 0 ? dakika : saat;
    const char* ek = son % 10 != 0 ? BIRLER[son % 10] : son == 0 ? "da" : ONLAR[(son / 10) % 6];
    char metin[8];
    std::snprintf(metin, sizeof metin, "%02d:%02d", saat, dakika);
    return std::string(metin) + "'" + ek;
}

}  // namespace tarvix::ceviri_metni
