#include "denetim/uygulama.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QLoggingCategory>
#include <QString>

#include "capture/ayristir.h"
#include "capture/goruntu.h"
#include "core/ayar.h"
#include "core/benzerlik.h"
#include "core/kanallar.h"
#include "core/metin.h"
#include "core/qmetin.h"
#include "denetim/gonderim.h"

Q_LOGGING_CATEGORY(lcUygulama, "tarvix.uygulama")

namespace tarvix {

namespace {

// A read whose crop the settings do not allow, with the crop's reason behind it.
constexpr const char* AYAR_KULLANILAMIYOR =
    "Sohbet görüntüsü hazırlanamadı; ayar.json'daki chat_kutusu ya da ocr_olcek kullanılamıyor: ";

// Runs `f` on each alternative of a job by overload.
template <class... F>
struct Esle : F... {
    using F::operator()...;
};

}  // namespace

bool kanal_gizli_mi(const std::optional<std::string>& kanal, const std::vector<std::string>& gizli_kanallar) {
    if (!kanal) return false;
    const QString okunan = QString::fromStdString(*kanal).trimmed().toCaseFolded();
    if (okunan.isEmpty()) return false;
    for (const auto& g : gizli_kanallar) {
        const QString gizli = QString::fromStdString(g).trimmed().toCaseFolded();
        // OCR leaves debris after the word ("Partyl"); the word itself must be whole.
        if (!gizli.isEmpty() && okunan.startsWith(gizli) && okunan.size() <= gizli.size() + 2) return true;
    }
    return false;
}

// ---- Construction ----------------------------------------------------------------------------

Uygulama::Uygulama(UygulamaParcalari parcalar)
    : p_(std::move(parcalar)),
      ayar_(*p_.ayarlar),
      oyun_penceresi_yoklama_zamani_(-std::numeric_limits<double>::infinity()) {
    if (!p_.saat)
        p_.saat = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    if (!p_.uyu)
        p_.uyu = [dur = p_.kapanis.get_token()](int ms) {
            std::mutex m;
            std::condition_variable_any kosul;
            std::unique_lock kilit(m);
            kosul.wait_for(kilit, dur, std::chrono::milliseconds(ms), [] { return false; });
        };

    goz_ = p_.goz(ayar_);
    okuyucu_ = p_.okuyucu();
    cevirmen_ = p_.cevirmen();
    kayitci_ = p_.kayitci(ayar_);
    yazici_ = p_.yazici(ayar_);
    guncelleyici_ = p_.guncelleyici();
    gorulen_ = p_.gorulen();

    PanelOlaylari olaylar;
    olaylar.oku_istendi = [this] { oku_istendi(); };
    olaylar.gonder_istendi = [this](const std::string& t, const std::string& k, const std::string& h,
                                    const CeviriSonucu& onaylanan) { gonder_istendi(t, k, h, onaylanan); };
    olaylar.onizleme_istendi = [this](const std::string& m, std::int64_t n) { onizleme_istendi(m, n); };
    olaylar.kapaniyor = [this] { kapaniyor(); };
    olaylar.not_alindi = [this](const std::string& m, const std::vector<SatirUclusu>& s) {
        return not_alindi(m, s);
    };
    olaylar.oyun_durumu = [this] { return oyun_durumu(); };
    olaylar.kisayollar_degisti = [this] { kisayollari_yeniden_yukle(); };
    olaylar.kisayollari_duraklat = [this](bool duraklat) { kisayollari_duraklat(duraklat); };
    olaylar.guncelleme_denetle = [this](bool sessiz) { guncelleme_denetle_istendi(sessiz); };
    olaylar.guncelleme_kur = [this] { guncelleme_kur_istendi(); };
    olaylar.durumu_degisti = [this](const PanelDurumu& d) { panel_durumu_ = d; };
    olaylar.geri_ceviri_istendi = [this](const std::string& m, std::int64_t n) { geri_ceviri_istendi(m, n); };
    olaylar.bolge_sec_istendi = [this] { bolge_sec_istendi(); };
    motor_olaylarini_bagla(olaylar);
    olaylar.oyun_alani = [this]() -> std::optional<platform::Dikdortgen> {
        try {
            return goz_->pencere_alani();
        } catch (...) {
            return std::nullopt;
        }
    };
    panel_ = p_.panel(ayar_, std::move(olaylar));

    isci_ = std::thread([this] { isci_dongusu(); });
    dinleyiciyi_baslat();
    ayar_baglantisi_ = QObject::connect(&ayar_.bildirim(), &AyarBildirimi::degisti, &ayar_.bildirim(),
                                        [this](const QString& anahtar) { ayar_degisti(anahtar.toStdString()); });
}

Uygulama::~Uygulama() {
    QObject::disconnect(ayar_baglantisi_);
    dinleyici_.reset();  // stops and joins the listener
    // A request in flight and any wait of the running job end now; queued jobs are dropped.
    p_.kapanis.request_stop();
    is_kuyrugu_.kapat();
    if (isci_.joinable()) isci_.join();
}

namespace {

std::vector<std::string> kisayol_metinleri(const Ayarlar& a) {
    std::vector<std::string> v;
    for (const ayar::KisayolAlani& alan : ayar::KISAYOL_ALANLARI) v.push_back(a.kisayol(alan.anahtar));
    return v;
}

}  // namespace

void Uygulama::dinleyiciyi_baslat() {
    const AyarAnligi ayarlar = ayar_.anlik();
    kayitli_kisayollar_ = kisayol_metinleri(*ayarlar);
    const auto baglar = baglari_kur(*ayarlar, tanimsiz_kisayollar_);
    // A press travels to the UI thread as a queued call: nothing polls for it.
    auto basildi = [this](KisayolEylemi eylem) { p_.arayuz->calistir([this, eylem] { kisayol_basildi(eylem); }); };
    dinleyici_ = std::make_unique<KisayolDinleyici>(baglar, std::move(basildi), p_.kisayol_sistemi());
    dinleyici_->baslat();
    dinleyici_->hazir_bekle(std::chrono::milliseconds(3000));
}

// ---- Running ---------------------------------------------------------------------------------

std::vector<std::string> Uygulama::kisayol_sorunlari() const {
    std::vector<std::string> sorunlar;
    // An empty text is shown as such: nothing after the colon reads as a message cut off.
    for (const auto& t : tanimsiz_kisayollar_) sorunlar.push_back("Kisayol anlasilmadi: " + (t.empty() ? "\"\"" : t));
    for (const auto& h : dinleyici_->hatalar()) sorunlar.push_back(h);
    return sorunlar;
}

bool Uygulama::sorunlari_goster(const std::vector<std::string>& sorunlar) {
    if (sorunlar.empty()) return false;
    // One status for all of them: the status line keeps only its last text, so one after another
    // every problem but the last would be lost before the player could read it.
    std::string metin;
    for (const auto& s : sorunlar) metin += (metin.empty() ? "" : "  ·  ") + s;
    panel_->durum(metin, UYARI);
    return true;
}

void Uygulama::calistir() {
    std::vector<std::string> sorunlar = kisayol_sorunlari();
    if (ayar_.okunamadi()) sorunlar.emplace_back(ayar::OKUNAMADI_UYARISI);
    // A repair at this start (by the launcher's load or the owner's) is said where it is seen.
    if (const auto kopya = ayar::onarilan_kopya()) sorunlar.push_back(ayar::onarim_uyarisi(*kopya));
    if (!sorunlari_goster(sorunlar)) panel_->durum("Hazır", BILGI);
    // What the file changed reaches the panel as the owner's change notices.
    ayar_.dosyayi_izle([this](AyarSahibi::DosyaOlayi olay) {
        if (olay == AyarSahibi::DosyaOlayi::cozulemedi) panel_->durum(ayar::COZULEMEDI_UYARISI, UYARI);
    });
    guncelleme_denetle_istendi(true);
    otomatik_nabzi_kur();
    panel_->calistir();
    dinleyici_->durdur();
}

void Uygulama::kapaniyor() {
    // Results still on their way would reach a closed panel.
    p_.arayuz->kapat();
    if (dinleyici_) dinleyici_->durdur();
    try {
        goz_->kapat();
    } catch (...) {
    }
}

void Uygulama::dinleyiciyi_durdur() {
    try {
        dinleyici_->durdur();
        dinleyici_->bitmesini_bekle(std::chrono::milliseconds(2000));
    } catch (...) {
    }
}

void Uygulama::kisayollari_yeniden_yukle() {
    dinleyiciyi_durdur();
    kisayollar_duraklatildi_ = false;
    dinleyiciyi_baslat();
    if (!sorunlari_goster(kisayol_sorunlari())) panel_->durum("Kısayollar güncellendi.", BILGI);
}

void Uygulama::ayar_degisti(const std::string& anahtar) {
    // While a capture runs the listener is off; it takes the current set when it starts again.
    // The settings window's own rebinding has restarted it already, so its notice finds no change.
    if (!anahtar.starts_with("kisayol_") || kisayollar_duraklatildi_ || !dinleyici_) return;
    if (kisayol_metinleri(*ayar_.anlik()) == kayitli_kisayollar_) return;
    kisayollari_yeniden_yukle();
}

void Uygulama::kisayollari_duraklat(bool duraklat) {
    if (duraklat == kisayollar_duraklatildi_) return;
    kisayollar_duraklatildi_ = duraklat;
    if (duraklat) {
        dinleyiciyi_durdur();
        return;
    }
    dinleyiciyi_baslat();
    sorunlari_goster(kisayol_sorunlari());
}

void Uygulama::kisayol_basildi(KisayolEylemi eylem) {
    using enum KisayolEylemi;
    if (eylem == gizle) {
        if (panel_->gorunurluk_degistir()) {
            const std::string kisayol = QString::fromStdString(ayar_.anlik()->kisayol_gizle).toUpper().toStdString();
            panel_->durum("Panel geri geldi. Gizlemek icin " + kisayol + ".", BILGI);
        }
        return;
    }
    // A panel the player hid keeps out of the way of reads and of its own keys.
    if (panel_durumu_.elle_gizli && (eylem == oku || eylem == kilit || eylem == gez_yukari || eylem == gez_asagi))
        return;
    switch (eylem) {
        case oku: oku_istendi(); break;
        case yaz: panel_->yazma_moduna_gec(); break;
        case kilit: panel_->kilit_degistir(); break;
        case not_al: panel_->not_moduna_gec(); break;
        case gez_yukari: panel_->gecmiste_gez(-1); break;
        case gez_asagi: panel_->gecmiste_gez(1); break;
        case gizle: break;
    }
}

// ---- Requests from the UI thread ---------------------------------------------------------------

void Uygulama::oku_istendi() {
    if (mesgul_.load()) {
        panel_->durum("Onceki okuma surerken yenisi baslatilmaz.", UYARI);
        return;
    }
    mesgul_.store(true);
    panel_->durum("Okunuyor...", BILGI);
    is_koy(is::Oku{});
}

void Uygulama::onizleme_istendi(const std::string& m, std::int64_t nesil) {
    is_koy(is::Onizleme{m, nesil});
}

void Uygulama::gonder_istendi(const std::string& turkce, const std::string& kanal, const std::string& hedef,
                              std::optional<CeviriSonucu> onaylanan) {
    is_koy(is::Gonder{turkce, kanal, hedef, std::move(onaylanan)});
}

void Uygulama::guncelleme_denetle_istendi(bool sessiz) { is_koy(is::GuncellemeDenetle{sessiz}); }

void Uygulama::guncelleme_kur_istendi() { is_koy(is::GuncellemeKur{}); }

void Uygulama::geri_ceviri_istendi(const std::string& ingilizce, std::int64_t nesil) {
    if (!ayar_.anlik()->geri_ceviri) return;
    is_koy(is::GeriCeviri{ingilizce, nesil});
}

void Uygulama::bolge_sec_istendi() {
    if (!p_.bolge_sec) return;
    // The selector saves the rectangle in ayar.json; the watched file brings it here.
    if (const auto hata = p_.bolge_sec()) panel_->durum("Bölge seçici açılamadı: " + *hata, HATA);
}

bool Uygulama::not_alindi(const std::string& m, const std::vector<SatirUclusu>& satirlar) {
    return ornekler_.notla(kayitci_->not_kaydet(m, satirlar), ayar_.anlik()->okuma_ornegi_kaydet, p_.kurulum_klasoru);
}

OyunDurumu Uygulama::oyun_durumu() {
    try {
        if (goz_->on_pencere_oyun_mu()) {
            oyun_penceresi_var_ = true;
            return OyunDurumu::onde;
        }
        const double simdi = p_.saat();
        if (simdi - oyun_penceresi_yoklama_zamani_ >= 2.0) {
            oyun_penceresi_var_ = goz_->pencere_bul().has_value();
            oyun_penceresi_yoklama_zamani_ = simdi;
        }
        return oyun_penceresi_var_ ? OyunDurumu::arkada : OyunDurumu::yok;
    } catch (...) {
        return OyunDurumu::yok;
    }
}

void Uygulama::is_koy(Is is) { is_kuyrugu_.koy(std::move(is)); }

// ---- Worker ----------------------------------------------------------------------------------

void Uygulama::isci_dongusu() {
    while (auto is = is_kuyrugu_.al()) {
        try {
            std::visit(Esle{[this](const is::Oku&) { isi_oku(); },
                            [this](const is::Onizleme& i) { isi_onizleme(i.metin, i.nesil); },
                            [this](const is::Gonder& i) { isi_gonder(i); },
                            [this](const is::GuncellemeDenetle& i) { isi_guncelleme_denetle(i.sessiz); },
                            [this](const is::GuncellemeKur&) { isi_guncelleme_kur(); },
                            [this](const is::OtomatikOku&) { isi_otomatik_oku(); },
                            [this](const is::GeriCeviri& i) { isi_geri_ceviri(i.ingilizce, i.nesil); },
                            [this](const is::MotorDene& i) { isi_motor_dene(i.motor); }},
                       *is);
        } catch (...) {
            durum_bildir("Beklenmedik hata: " + hata_ozeti(std::current_exception()), HATA);
        }
        if (std::holds_alternative<is::Oku>(*is) || std::holds_alternative<is::OtomatikOku>(*is))
            mesgul_.store(false);
    }
}

void Uygulama::panele(std::function<void(PanelArayuzu&)> eylem) {
    try {
        PanelArayuzu* panel = panel_.get();
        p_.arayuz->calistir([panel, eylem = std::move(eylem)] { eylem(*panel); });
    } catch (...) {
        // The hand-off failed: the action is dropped.
    }
}

void Uygulama::durum_bildir(const std::string& m, DurumTuru tur) {
    panele([m, tur](PanelArayuzu& p) { p.durum(m, tur); });
}

void Uygulama::guncelleme_sonucu_bildir(const std::string& m, DurumTuru tur) {
    panele([m, tur](PanelArayuzu& p) { p.guncelleme_sonucu(m, tur); });
}

std::vector<Satir> Uygulama::chat_oku() {
    const AlinanKare kare = goz_->kare_al();
    if (!kare) return {};
    const AyarAnligi ayarlar = ayar_.anlik();
    return okuyucu_->oku(goz_->chat_kirp(*kare, *ayarlar), *ayarlar);
}

void Uygulama::isi_oku() {
    const AlinanKare kare = goz_->kare_al();
    if (!kare) {
        durum_bildir(kare.neden, HATA);
        return;
    }
    const AyarAnligi ayarlar = ayar_.anlik();
    Goruntu goruntu;
    try {
        goruntu = goz_->chat_kirp(*kare, *ayarlar);
    } catch (const std::invalid_argument& e) {
        // A rectangle that is no four numbers, or a scale that makes the image far too large: the
        // player's settings, which the player can mend.
        durum_bildir(std::string(AYAR_KULLANILAMIYOR) + e.what(), HATA);
        return;
    }
    // What automatic reading compares with: the box as this read saw it.
    Goruntu bolge;
    try {
        son_chat_ozeti_ = goruntu::ozet(bolge = goruntu::chat_bolgesi(*kare, *ayarlar));
    } catch (const std::exception&) {
        son_chat_ozeti_.reset();
    }
    okunani_isle(goruntu, bolge, false);
}

void Uygulama::okunani_isle(const Goruntu& goruntu, const Goruntu& bolge, bool otomatik) {
    const AyarAnligi ayarlar = ayar_.anlik();
    const std::vector<Satir> satirlar = okuyucu_->oku(goruntu, *ayarlar);
    ornekler_.sakla(ayarlar->okuma_ornegi_kaydet, bolge, okuyucu_->son_ham_metin());
    if (satirlar.empty()) {
        if (!otomatik) durum_bildir("Chat alaninda okunacak yazi bulunamadi.", UYARI);
        return;
    }
    std::vector<Satir> yeniler;
    std::size_t gizlenen = 0;
    for (const auto& s : satirlar) {
        if (!ortak_metin::dolu_mu(s.mesaj)) continue;
        if (ayarlar->kendi_satirlarini_gizle && kendi_satiri_mi(s)) continue;
        if (!gorulen_->yeni_mi(s)) continue;
        // A hidden channel's line is remembered as seen, so that it is counted once.
        if (kanal_gizli_mi(s.kanal, ayarlar->gizli_kanallar))
            ++gizlenen;
        else
            yeniler.push_back(s);
    }
    if (yeniler.empty()) {
        if (gizlenen > 0)
            durum_bildir("Gizli kanallardan " + std::to_string(gizlenen) + " satır gösterilmedi.", BILGI);
        else if (!otomatik)
            durum_bildir("Yeni satir yok.", BILGI);
        return;
    }
    const std::vector<CeviriSonucu> ceviriler = satirlari_cevir(yeniler, *ayarlar);

    panele([](PanelArayuzu& p) { p.yeni_isaretlerini_temizle(); });
    const std::size_t n = std::min(yeniler.size(), ceviriler.size());
    std::optional<std::string> hata;
    for (std::size_t i = 0; i < n; ++i) {
        const Satir& s = yeniler[i];
        const CeviriSonucu& c = ceviriler[i];
        if (!c.basarili() && !hata) hata = c.hata;
        panele([s, c](PanelArayuzu& p) { p.satir_ekle(s.isim, c.metin, s.mesaj, s.kanal, !c.basarili(), c.motor); });
        kayitci_->oku_kaydet(s.isim, s.kanal, s.ham, s.mesaj, c.metin, c.motor);
    }
    okuma_durumunu_bildir(n, hata, gizlenen);
}

bool Uygulama::kendi_satiri_mi(const Satir& satir) const {
    const std::string anahtar = okunur_anahtar(satir.mesaj);
    return !anahtar.empty() && std::any_of(gonderilen_satirlar_.begin(), gonderilen_satirlar_.end(), [&](const auto& g) {
               return benzerlik(anahtar, g) >= AYNI_MESAJ_BENZERLIGI;
           });
}

void Uygulama::okuma_durumunu_bildir(std::size_t yeni, const std::optional<std::string>& hata,
                                     std::size_t gizlenen) {
    // The translator keeps its warning until it clears it: said again only while this read had
    // a failed line, or when it is new; otherwise the read's own good news replaces it.
    const std::optional<std::string> uyari = cevirmen_->son_uyari();
    const bool yeni_uyari = uyari && !uyari->empty() && uyari != son_uyari_;
    son_uyari_ = uyari;
    if (hata || yeni_uyari) {
        durum_bildir(uyari && !uyari->empty() ? *uyari : *hata, UYARI);
        return;
    }
    std::string m = std::to_string(yeni) + " yeni satır";
    if (gizlenen > 0) m += " (gizli kanallardan " + std::to_string(gizlenen) + " satır gösterilmedi)";
    durum_bildir(m, BILGI);
}

void Uygulama::isi_onizleme(const std::string& m, std::int64_t nesil) {
    if (!ortak_metin::dolu_mu(m)) return;
    const AyarAnligi a = ayar_.anlik();
    cevirmen_->ayarlari_uygula(*a);
    CeviriSonucu ceviri = cevirmen_->cevir_sonuclu(m, a->hedef_dil, a->kaynak_dil);
    panele([ceviri = std::move(ceviri), nesil](PanelArayuzu& p) { p.onizleme_goster(ceviri, nesil); });
}

void Uygulama::isi_geri_ceviri(const std::string& ingilizce, std::int64_t nesil) {
    if (!ortak_metin::dolu_mu(ingilizce)) return;
    const AyarAnligi a = ayar_.anlik();
    cevirmen_->ayarlari_uygula(*a);
    const CeviriSonucu geri = cevirmen_->cevir_sonuclu(ingilizce, a->kaynak_dil, a->hedef_dil);
    // A failed back-translation shows nothing: the preview itself is what gets sent.
    if (!geri.basarili()) return;
    panele([m = geri.metin, nesil](PanelArayuzu& p) { p.geri_ceviri_goster(m, nesil); });
}

void Uygulama::isi_gonder(const is::Gonder& is) {
    const std::string& m = is.turkce;
    const std::string& kanal = is.kanal;
    const std::string& hedef = is.hedef;
    if (!ortak_metin::dolu_mu(m)) return;
    const std::string onek = ayar::kanal_oneki(kanal, hedef);
    if (kanal == "ozel" && onek.empty()) {
        durum_bildir("ÖZEL mesaj icin oyuncu adi gerekli.", UYARI);
        return;
    }
    // The retry of a message that stopped halfway sends only the parts the game did not get.
    std::optional<YarimGonderim> yarim = std::exchange(yarim_, std::nullopt);
    CeviriSonucu ceviri;
    if (yarim && yarim->turkce == m && yarim->kanal == kanal && yarim->hedef == hedef) {
        ceviri = CeviriSonucu{yarim->kalan, std::nullopt, yarim->motor};
    } else {
        const AyarAnligi a = ayar_.anlik();
        cevirmen_->ayarlari_uygula(*a);
        // What the player saw in the preview is what goes out; another translation now could
        // differ (another engine, a changed dictionary).
        const bool onayli =
            is.onaylanan && is.onaylanan->basarili() && ortak_metin::dolu_mu(is.onaylanan->metin);
        ceviri = onayli ? *is.onaylanan : cevirmen_->cevir_sonuclu(m, a->hedef_dil, a->kaynak_dil);
        if (!ceviri.basarili()) {
            // Typing the player's own language into the game would go out as if it were translated.
            durum_bildir("Çeviri yapılamadı, mesaj gönderilmedi: " + *ceviri.hata, HATA);
            panele([m, kanal, hedef](PanelArayuzu& p) { p.gonderilemedi(m, kanal, hedef); });
            return;
        }
    }
    const std::string& ingilizce = ceviri.metin;
    durum_bildir("Oyuna gonderiliyor...", BILGI);
    auto [basarili, mesaj] = yazici_->gonder(ingilizce, onek);
    std::vector<std::string> satirlar = yazici_->son_parcalar();

    std::optional<bool> goruldu;
    if (basarili) {
        if (satirlar.empty()) satirlar.push_back(ingilizce);
        const std::optional<gonderim::Gorunme> gorunme = oyunda_goruldu_mu(satirlar);
        if (gorunme) goruldu = *gorunme == gonderim::Gorunme::goruldu;
        mesaj = gonderim::dogrulama_mesaji(mesaj, gorunme, satirlar.size());
    } else {
        mesaj += gonderilemedi_eki(is, ceviri, satirlar);
        // Nothing typed is lost: the bar opens again with it, and Enter tries again.
        panele([m, kanal, hedef](PanelArayuzu& p) { p.gonderilemedi(m, kanal, hedef); });
    }
    durum_bildir(mesaj, !basarili ? HATA : (goruldu == false ? UYARI : BILGI));
    if (basarili && kanal == "ozel" && !hedef.empty()) ozel_hedefi_hatirla(hedef);
    for (const std::string& s : satirlar) {
        gonderilen_satirlar_.push_back(okunur_anahtar(s));
        if (gonderilen_satirlar_.size() > KENDI_SATIR_SINIRI) gonderilen_satirlar_.pop_front();
    }
    kayitci_->gonder_kaydet(m, ingilizce, basarili, ceviri.motor, goruldu, kanal, hedef);
}

std::string Uygulama::gonderilemedi_eki(const is::Gonder& is, const CeviriSonucu& ceviri,
                                        const std::vector<std::string>& gidenler) {
    if (gidenler.empty()) return {};
    const std::string adet = std::to_string(gidenler.size()) + " parça oyunda";
    const std::optional<std::string> kalan = gonderim::kalan_metin(ceviri.metin, gidenler);
    if (!kalan || kalan->empty()) return " — " + adet + ".";
    yarim_ = YarimGonderim{is.turkce, is.kanal, is.hedef, *kalan, ceviri.motor};
    return " — " + adet + "; Enter yalnız kalanını gönderir.";
}

std::optional<gonderim::Gorunme> Uygulama::oyunda_goruldu_mu(const std::vector<std::string>& gonderilenler) {
    const AyarAnligi a = ayar_.anlik();
    if (!a->gonderim_dogrula) return std::nullopt;
    // Both sides as the reader reads: a letter it cannot see must not make a sent line "unseen".
    std::vector<std::string> aranan;
    for (const auto& g : gonderilenler)
        if (std::string anahtar = okunur_anahtar(g); !anahtar.empty()) aranan.push_back(std::move(anahtar));
    if (aranan.empty()) return std::nullopt;
    p_.uyu(static_cast<int>(a->gonderim_dogrulama_gecikmesi));

    std::vector<Satir> satirlar;
    try {
        satirlar = chat_oku();
    } catch (...) {
        return std::nullopt;
    }
    if (satirlar.empty()) return std::nullopt;
    std::vector<std::string> okunan;
    for (const auto& s : satirlar)
        if (std::string anahtar = okunur_anahtar(s.mesaj); !anahtar.empty()) okunan.push_back(std::move(anahtar));
    const gonderim::Gorunme sonuc = gonderim::gorunme_durumu(aranan, okunan, a->gonderim_dogrulama_esigi);
    if (sonuc != gonderim::Gorunme::goruldu) {
        std::string okunanlar;
        for (const auto& o : okunan) okunanlar += " | " + o;
        qCInfo(lcUygulama, "gonderilen satirlar sohbette tam bulunamadi; okunan:%s", okunanlar.c_str());
    }
    return sonuc;
}

void Uygulama::ozel_hedefi_hatirla(const std::string& hedef) {
    try {
        const std::string ad = ortak_metin::bosluksuz(hedef);
        if (ad.empty()) return;
        // Built from the settings under the owner's lock: a change made in the settings window
        // meanwhile is kept.
        ayar_.guncelle("son_ozel_hedefler", [&](const Ayarlar& a) {
            const Json& eski = ayar::uye(a.belge, "son_ozel_hedefler");
            Json yeni = Json::array({ad});
            if (eski.is_array())
                for (const auto& e : eski) {
                    if (yeni.size() >= 3) break;
                    if (ortak_metin::katla(ayar::deger_metni(e)) != ortak_metin::katla(ad)) yeni.push_back(e);
                }
            return yeni;
        });
    } catch (...) {
        // Remembering a target is a convenience; it never fails a send.
    }
}

}  // namespace tarvix
