/*
 * Works out the panel's decisions from arguments alone: settings brought into range, texts
 * shortened, colours and window styles chosen, navigation and scroll targets found, rectangles
 * fitted to a screen. The functions keep no state between calls and touch no widget, so the caller
 * applies each result itself. An empty optional is an answer too: no selection, or no need to
 * scroll.
 */
#include "panel/hesap.h"

#include "core/kanallar.h"
#include "panel/ayar_kurallari.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvix::panel {

PanelAyarlari panel_ayarlarini_oku(const Json& tum) {
    // The settings' own lenient reading and defaults; positions and sizes come from a
    // hand-editable file, so they are kept in a range the window system can hold.
    const Ayarlar t = ayarlari_oku(tum);
    // Clamps in 64 bits before narrowing, so a huge number becomes the limit instead of wrapping:
    // as a width, 5,000,000,000 gives 10,000 and 100 gives 400.
    const auto sinirla = [](std::int64_t deger, std::int64_t alt, std::int64_t ust) {
        return static_cast<int>(std::clamp(deger, alt, ust));
    };
    PanelAyarlari a;
    a.kilitli = t.panel.kilitli;
    a.saydamlik = saydamlik_sinirla(t.panel.saydamlik);
    a.oyuna_yapisik = t.panel.oyuna_yapisik;
    a.gecmis_siniri = static_cast<int>(ayar_siniri::GECMIS_SATIR.uygula(t.gecmis_satir));
    a.varsayilan_kanal = kanal_coz(Json(t.varsayilan_kanal));
    constexpr std::int64_t KONUM = 1'000'000, BOYUT = 10'000;
    a.genislik = sinirla(t.panel.genislik, PanelSabitleri::EN_AZ_GENISLIK, BOYUT);
    a.yukseklik = sinirla(t.panel.yukseklik, PanelSabitleri::EN_AZ_YUKSEKLIK, BOYUT);
    a.x = sinirla(t.panel.x, -KONUM, KONUM);
    a.y = sinirla(t.panel.y, -KONUM, KONUM);
    return a;
}

std::string kanal_coz(const Json& deger) {
    // A value that is not a string is compared by its JSON text, so the number 3 is looked up as
    // "3" rather than throwing.
    const std::string metin = deger.is_string() ? deger.get<std::string>() : deger.dump();
    const std::string kimlik =
        QString::fromStdString(metin).trimmed().toCaseFolded().toStdString();
    const auto& kimlikler = ayar::KANAL_KIMLIKLERI();
    return std::find(kimlikler.begin(), kimlikler.end(), kimlik) != kimlikler.end() ? kimlik : "all";
}

double saydamlik_sinirla(double deger) {
    // std::clamp would hand NaN back unchanged, because comparisons with it are false.
    if (std::isnan(deger)) return 0.85;
    return std::clamp(deger, PanelSabitleri::EN_AZ_SAYDAMLIK, PanelSabitleri::EN_COK_SAYDAMLIK);
}

// 0.856 becomes 85.6, rounds to 86 and is returned as 0.86.
double iki_basamak(double deger) { return std::round(deger * 100.0) / 100.0; }

const char* durum_rengi(DurumTuru tur) {
    if (tur == DurumTuru::uyari) return PanelSabitleri::UYARI;
    if (tur == DurumTuru::hata) return PanelSabitleri::HATA;
    return PanelSabitleri::NOTR;
}

bool detay_gerekli(std::string_view metin, DurumTuru tur) {
    if (tur != DurumTuru::bilgi) return true;
    // Characters, not bytes: Turkish letters take two bytes in UTF-8.
    const auto karakter = std::count_if(metin.begin(), metin.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts "ş", two bytes, as
        // one character.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    // A text of exactly 42 characters still fits the status line; 43 opens the strip.
    return karakter > PanelSabitleri::DETAY_SINIRI;
}

// A window 400 wide gives 376; below 184 the floor of 160 takes over.
int detay_sarma_genisligi(int kok_genislik) { return std::max(160, kok_genislik - 24); }

QString sozcukte_kisalt(const QString& metin, int genislik, const std::function<int(const QString&)>& olc) {
    if (olc(metin) <= genislik) return metin;
    const QString uc = QStringLiteral("…");
    const auto ayrac = [](QChar c) { return c.isSpace() || QStringLiteral(",;:·—-").contains(c); };
    // Goes from the end, so the first cut that fits keeps the most words. With one unit per
    // character and room for 12, "Ali geldi, gitti" is cut at the blank at index 10, the comma
    // before it is dropped, and "Ali geldi…" is returned. Index 0 is left out because nothing
    // would stand before the cut.
    for (qsizetype i = metin.size() - 1; i > 0; --i) {
        if (!metin[i].isSpace()) continue;
        qsizetype son = i;
        while (son > 0 && ayrac(metin[son - 1])) --son;
        if (son > 0 && olc(metin.left(son) + uc) <= genislik) return metin.left(son) + uc;
    }
    // No cut at a blank fits, so characters are dropped one by one. When even "…" is too wide, n
    // reaches 0 and "…" is returned alone, wider than the room.
    qsizetype n = metin.size();
    while (n > 0 && olc(metin.left(n) + uc) > genislik) {
        --n;
        if (n > 0 && metin[n - 1].isHighSurrogate()) --n;  // never half a letter
    }
    return metin.left(n) + uc;
}

int sarma_genisligi(int govde_genisligi, const Json& panel_ayari) {
    int genislik = govde_genisligi;
    // The settings are parsed only when no real width was given, and the clamp keeps the cast
    // within int. A width of 440 ends as 400 below; 0 ends at the floor of 140.
    if (genislik <= 1)
        genislik = static_cast<int>(std::clamp<std::int64_t>(
            ayarlari_oku(Json{{"panel", panel_ayari}}).panel.genislik, 0, 100'000));
    // The stripe and the margins take 40 pixels; the sender sits above the text, not beside it.
    return std::max(140, genislik - 40);
}

Kenarlik kenarlik_durumu(PanelModu mod, bool kilitli) {
    using S = PanelSabitleri;
    // An open mode decides before the lock does: `kilitli` matters only once the switch falls out
    // through normal.
    switch (mod) {
    case PanelModu::not_secimi:
        return {"#3a996f", QStringLiteral("SATIR SEÇ"), "#5fd6a0", false};
    case PanelModu::not_yazimi:
        return {"#3a996f", QStringLiteral("NOT YAZ"), "#5fd6a0", false};
    case PanelModu::yazma:
        return {S::AKSAN, QStringLiteral("YAZMA"), S::AKSAN, false};
    case PanelModu::normal:
        break;
    }
    if (kilitli) return {S::KAPALI_KENAR, QStringLiteral("KİLİTLİ"), S::SOLUK, false};
    return {S::AKSAN, QStringLiteral("SERBEST"), S::AKSAN, true};
}

Bicim bicim_hesapla(bool mod_acik, bool kilitli) {
    // An open mode overrides the lock, as the window must then take both activation and clicks.
    if (mod_acik) return {false, false};
    return {true, kilitli};
}

bool gorunur_istenir(bool oyuna_yapisik, bool mod_acik, OyunDurumu oyun, bool panel_onde) {
    // Hidden only when four things hold together: attached to the game, no mode open, the game in
    // the `arkada` state and the panel not in front.
    return !oyuna_yapisik || mod_acik || oyun != OyunDurumu::arkada || panel_onde;
}

std::optional<int> gezinme_hedefi(std::optional<int> mevcut, int yon, int adet) {
    if (adet <= 0) return std::nullopt;
    // An index left over from a longer list counts as no selection.
    if (mevcut && (*mevcut < 0 || *mevcut >= adet)) mevcut.reset();
    if (yon < 0) {
        // With 5 rows and nothing selected, up gives 4, then 3, and stops at 0; down from 4 gives
        // none, which ends the selection.
        if (!mevcut) return adet - 1;
        return std::max(0, *mevcut - 1);
    }
    if (!mevcut || *mevcut >= adet - 1) return std::nullopt;
    return *mevcut + 1;
}

std::optional<double> kaydirma_hedefi(double ust, double alt, double gorunur_ust, double gorunur_alt,
                                      double toplam) {
    if (toplam <= 0) return std::nullopt;
    if (ust >= gorunur_ust && alt <= gorunur_alt) return std::nullopt;
    const double pencere = gorunur_alt - gorunur_ust;
    double kesir;
    // A row above the view, or too tall for it, is aligned at its top; a row below is aligned at
    // its bottom. With a total of 1000 and 200 to 500 visible, a row at 520 to 580 gives (580 -
    // 300) / 1000 = 0.28, so the view becomes 280 to 580.
    if (pencere <= 0 || alt - ust >= pencere || ust < gorunur_ust)
        kesir = ust / toplam;
    else
        kesir = (alt - pencere) / toplam;
    return std::clamp(kesir, 0.0, 1.0);
}

QString baslik_metni(const std::optional<std::string>& isim, const std::optional<std::string>& kanal) {
    QStringList parcalar;
    if (isim && !isim->empty()) parcalar << QString::fromStdString(*isim);
    // QString::toUpper ignores the locale, so "i" becomes "I" even on a Turkish system.
    if (kanal && !kanal->empty()) parcalar << QString::fromStdString(*kanal).toUpper();
    return parcalar.join(QStringLiteral(" · "));
}

QString yazi_ailesi_sec(const QStringList& aileler) {
    // Segoe UI first, then the faces closest to it in shape and width.
    static const char* const SIRA[] = {"Segoe UI",       "Selawik",     "Noto Sans", "Open Sans",
                                       "Liberation Sans", "Arial",      "DejaVu Sans",
                                       "Nimbus Sans",     "Helvetica"};
    for (const char* aday : SIRA)
        if (aileler.contains(QLatin1String(aday), Qt::CaseInsensitive)) return QLatin1String(aday);
    return {};
}

QString bos_liste_ipucu(std::string_view kisayol_oku, std::string_view kisayol_yaz, std::string_view kisayol_kilit) {
    // The listener registers only what parses and puts no default in place of the rest, so a
    // text that does not parse is no hotkey at all.
    const auto gecerli = [](std::string_view m) { return ayar::kisayol_coz(m).has_value(); };
    const bool oku = gecerli(kisayol_oku), yaz = gecerli(kisayol_yaz), kilit = gecerli(kisayol_kilit);
    const QString yok = QStringLiteral("kısayol yok");
    QString ipucu = QStringLiteral("Henüz satır yok. Sohbeti okumak için %1, oyuna yazmak için %2. ")
                        .arg(oku ? kisayol_gosterimi(kisayol_oku) : yok, yaz ? kisayol_gosterimi(kisayol_yaz) : yok);
    if (kilit)
        ipucu += QStringLiteral("Paneli taşımak için %1 ile kilidi açın ve üst çubuktan sürükleyin; yerine koyunca "
                                "%1 ile yeniden kilitleyin.")
                     .arg(kisayol_gosterimi(kisayol_kilit));
    else
        ipucu += QStringLiteral("Paneli taşımak için kilidi açacak kısayol yok.");
    // Each bool counts as 0 or 1, so this is the number of missing hotkeys, 0 to 3, and picks the
    // singular or plural sentence.
    const int eksik = !oku + !yaz + !kilit;
    if (eksik == 1) ipucu += QStringLiteral(" Eksik kısayolu ⚙ ayarlar penceresinden atayın.");
    if (eksik > 1) ipucu += QStringLiteral(" Eksik kısayolları ⚙ ayarlar penceresinden atayın.");
    return ipucu;
}

QRect alana_sigdir(const QRect& pencere, const QRect& alan) {
    // Without a usable area there is nothing to fit into, so the window keeps its place.
    if (alan.isEmpty()) return pencere;
    const int genislik = std::min(pencere.width(), alan.width());
    const int yukseklik = std::min(pencere.height(), alan.height());
    // The size was cut to the area first, so the upper bound cannot fall below the lower one, as
    // std::clamp requires. In an area 728 high starting at 0, a window 380 high saved at y = 800
    // moves to 348.
    const int x = std::clamp(pencere.x(), alan.left(), alan.left() + alan.width() - genislik);
    const int y = std::clamp(pencere.y(), alan.top(), alan.top() + alan.height() - yukseklik);
    return {x, y, genislik, yukseklik};
}

}  // namespace tarvix::panel
