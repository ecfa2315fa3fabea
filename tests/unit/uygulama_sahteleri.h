#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <stop_token>
// Fakes of the parts the controller drives, with a hand-cranked UI thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "capture/goruntu.h"
#include "core/parcalar.h"
#include "denetim/uygulama.h"
#include "platform/sahte/sahte.h"

namespace tarvix::sahte {

// Keeps the kind by its name rather than as the enum. The defaulted equality lets a test compare
// an entry, or a whole list of them, in one expression.
struct Durum {
    std::string metin, tur;
    bool operator==(const Durum&) const = default;
};

class SahtePanel : public PanelArayuzu {
public:
    // Shared with the test after the controller took ownership.
    struct Kayit {
        // Covers what `SahteArayuzSirasi` touches: `bekleyenler`, `gecikmeler` and
        // `arayuz_kapali`. The panel's own methods write the other fields without taking it.
        std::mutex kilit;
        // Kept in order of arrival, not sorted by delay. Nothing here waits the delay out; it is
        // stored for the test to read.
        std::deque<std::pair<int, std::function<void()>>> bekleyenler;  // (delay, action)
        std::vector<Durum> durumlar;
        std::vector<std::string> olaylar;  // every other call, as text
        // Each tuple holds the first four arguments of `satir_ekle` in their order. The same call
        // adds one entry to `satir_motorlari`, so equal indexes in the two lists mean the same
        // row.
        std::vector<std::tuple<std::optional<std::string>, std::string, std::string, std::optional<std::string>>> satirlar;
        std::vector<std::string> satir_motorlari;  // the engine each row names
        std::vector<std::pair<std::string, CeviriSonucu>> denemeler;  // the engine section's tries
        std::vector<std::pair<std::string, std::int64_t>> onizlemeler;
        std::vector<std::pair<std::string, std::int64_t>> geri_ceviriler;
        // Runs parallel to `onizlemeler`: the same index is the same preview, and an empty
        // optional means it carried no error.
        std::vector<std::optional<std::string>> onizleme_hatalari;  // one per preview
        std::vector<std::array<std::string, 3>> geri_verilenler;    // text, channel, target
        std::vector<GuncellemeKaydi> guncellemeler;
        std::vector<int> ilerlemeler;  // download percentages shown
        std::vector<Durum> guncelleme_sonuclari;  // also in `durumlar`, as the panel shows them
        std::vector<int> gecikmeler;  // delays asked for, besides automatic reading's pulse
        // `kapandi` is set by the panel's `kapat`, `arayuz_kapali` by the queue's. They are
        // separate, so a test can tell which of the two was closed.
        bool gorunur = true, elle_gizli = false, kapandi = false, arayuz_kapali = false;
        PanelOlaylari olaylar_kaydi;
    };
    explicit SahtePanel(std::shared_ptr<Kayit> k) : k_(std::move(k)) {}

    void durum(const std::string& m, DurumTuru t) override { k_->durumlar.push_back({m, durum_turu_adi(t)}); }
    void satir_ekle(const std::optional<std::string>& i, const std::string& c, const std::string& m,
                    const std::optional<std::string>& kanal, bool cevrilemedi, const std::string& motor) override {
        k_->satir_motorlari.push_back(motor);
        k_->satirlar.emplace_back(i, c, m, kanal);
        // The failure flag is not part of the tuple in `satirlar`; this text is the only trace of
        // it.
        k_->olaylar.push_back(cevrilemedi ? "satir cevrilemedi" : "satir");
    }
    void yeni_isaretlerini_temizle() override { k_->olaylar.push_back("yeni_grup"); }
    void onizleme_goster(const CeviriSonucu& c, std::int64_t n) override {
        k_->onizlemeler.emplace_back(c.metin, n);
        k_->onizleme_hatalari.push_back(c.hata);
    }
    void gonderilemedi(const std::string& t, const std::string& kanal, const std::string& hedef) override {
        k_->geri_verilenler.push_back({t, kanal, hedef});
    }
    void geri_ceviri_goster(const std::string& c, std::int64_t n) override { k_->geri_ceviriler.emplace_back(c, n); }
    void motor_denemesi_goster(const std::string& m, const CeviriSonucu& s) override { k_->denemeler.emplace_back(m, s); }
    void guncelleme_bilgisi_ayarla(const GuncellemeKaydi& g) override { k_->guncellemeler.push_back(g); }
    void guncelleme_ilerlemesi(int yuzde) override { k_->ilerlemeler.push_back(yuzde); }
    void guncelleme_sonucu(const std::string& m, DurumTuru t) override {
        k_->guncelleme_sonuclari.push_back({m, durum_turu_adi(t)});
        durum(m, t);
    }
    // Flips the shared state first and then reports it, so the callback and the caller see the new
    // values. From the initial state the first call gives `gorunur` false and `elle_gizli` true,
    // reports both flags as true and returns false; a second call turns all of that back.
    bool gorunurluk_degistir() override {
        k_->gorunur = !k_->gorunur;
        k_->elle_gizli = !k_->gorunur;
        if (k_->olaylar_kaydi.durumu_degisti) k_->olaylar_kaydi.durumu_degisti({.elle_gizli = k_->elle_gizli, .gizli = !k_->gorunur});
        return k_->gorunur;
    }
    void yazma_moduna_gec() override { k_->olaylar.push_back("yaz"); }
    void kilit_degistir() override { k_->olaylar.push_back("kilit"); }
    void not_moduna_gec() override { k_->olaylar.push_back("not"); }
    // The sign stays in the text: a step of -1 is recorded as "gez-1", a step of 1 as "gez1".
    void gecmiste_gez(int adim) override { k_->olaylar.push_back("gez" + std::to_string(adim)); }
    // Returns at once instead of running an event loop, which leaves the test's thread free to
    // work through `bekleyenler`.
    void calistir() override {}
    void kapat() override { k_->kapandi = true; }

private:
    std::shared_ptr<Kayit> k_;
};

// The UI thread's hand-off, cranked by the test: work waits in the panel's record.
class SahteArayuzSirasi : public ArayuzSirasi {
public:
    explicit SahteArayuzSirasi(std::shared_ptr<SahtePanel::Kayit> k) : k_(std::move(k)) {}
    // Only queues the action. Once the queue is closed it returns false and the action is dropped
    // without a trace in the record.
    bool calistir(std::function<void()> is, int ms) override {
        std::lock_guard l(k_->kilit);
        if (k_->arayuz_kapali) return false;
        // The filter goes by the value alone: any request with exactly this delay is left out of
        // `gecikmeler`, though its action is still queued below.
        if (ms != Uygulama::OTOMATIK_OKUMA_MS) k_->gecikmeler.push_back(ms);
        k_->bekleyenler.emplace_back(ms, std::move(is));
        return true;
    }
    // Setting the flag and emptying the queue under one lock means no action can slip in after the
    // clearing. Actions still waiting are discarded, not run.
    void kapat() override {
        std::lock_guard l(k_->kilit);
        k_->arayuz_kapali = true;
        k_->bekleyenler.clear();
    }

private:
    std::shared_ptr<SahtePanel::Kayit> k_;
};

class SahteGoz : public GozArayuzu {
public:
    // Called anew for every frame, so a test can swap in a function that returns different frames
    // in turn, or a failed one.
    std::function<AlinanKare()> kare = [] { return AlinanKare{Goruntu{1, 1, {0, 0, 0}}, {}}; };
    std::function<bool()> onde = [] { return false; };
    // Counts every search, including those that find no window.
    int bul_sayisi = 0;
    bool pencere_var = false;
    bool kapatildi = false;
    // Only boxes that passed the check in `chat_kirp` are recorded here.
    std::vector<Json> kutular;

    int bolge_sayisi = 0;  // looks of automatic reading

    AlinanKare kare_al(double) override { return kare(); }
    // The frame stands for the chat rectangle itself.
    AlinanKare chat_bolgesi_al(const Ayarlar& a, double) override {
        // Counted before the frame is taken, so a look whose frame fails counts too.
        ++bolge_sayisi;
        auto k = kare();
        // A failed frame is handed on as it is, because there is no image to dereference below.
        if (!k) return k;
        return {goruntu::chat_bolgesi(*k, a), {}};
    }
    // Checks only that the box is an array of four elements, not what they are, and throws
    // otherwise. The image comes back uncut, so the box has no effect on its size.
    Goruntu chat_kirp(const Goruntu& k, const Ayarlar& a) override {
        const Json& kutu = a.chat_kutusu;
        if (!kutu.is_array() || kutu.size() != 4) throw std::invalid_argument("kutu dort sayi degil");
        kutular.push_back(kutu);
        return k;
    }
    bool on_pencere_oyun_mu() override { return onde(); }
    std::optional<platform::PencereKimligi> pencere_bul() override {
        ++bul_sayisi;
        // The same fixed identity on every call, so repeated searches look like one and the same
        // window.
        if (pencere_var) return platform::PencereKimligi{42};
        return std::nullopt;
    }
    void kapat() override { kapatildi = true; }
};

class SahteOkuyucu : public OkuyucuArayuzu {
public:
    std::mutex kilit;
    std::deque<std::vector<Satir>> okumalar;  // one per call; empty list when exhausted
    std::vector<double> esikler;              // the guven_esigi each read was handed
    std::string ham = "0.900\tCrix(Party):ham";  // the engine's raw text of every read
    // Hands out the queued reads first in, first out. The threshold is recorded even when no read
    // is left, and it filters nothing: lines with a lower `guven` are returned as well.
    std::vector<Satir> oku(const Goruntu&, const Ayarlar& a) override {
        std::lock_guard l(kilit);
        esikler.push_back(a.guven_esigi);
        if (okumalar.empty()) return {};
        auto v = okumalar.front();
        okumalar.pop_front();
        return v;
    }
    std::string son_ham_metin() const override { return ham; }
};

// Builds a line as the reader would return it. Name "Crix", message "selam" and channel "Party"
// give `ham` "Crix(Party):selam"; without a name `ham` is just "selam", while `kanal` keeps its
// value.
inline Satir satir(std::optional<std::string> isim, std::string mesaj, std::optional<std::string> kanal = "All") {
    Satir s;
    // Has to come before the moves below, which leave the parameters without dependable contents.
    s.ham = (isim ? *isim + "(" + kanal.value_or("") + "):" : "") + mesaj;
    s.isim = std::move(isim);
    s.kanal = std::move(kanal);
    s.mesaj = std::move(mesaj);
    s.guven = 0.9;
    return s;
}

class SahteCevirmen : public CevirmenArayuzu {
public:
    // When set, a batch hangs like a dead service until this token is stopped.
    std::optional<std::stop_token> askida_kal;
    // Raised just before the wait starts, so a test can hold off its stop request until the batch
    // is really hanging.
    std::atomic<bool> askida{false};
    // Outlives the translator, which the controller owns.
    std::shared_ptr<std::atomic<bool>> durduruldu = std::make_shared<std::atomic<bool>>(false);
    // A batch that hangs through `askida_kal` returns before it reaches this record, so it does
    // not appear here.
    std::vector<std::vector<std::string>> toplu_cagrilar;
    std::vector<std::tuple<std::string, std::string, std::string>> tekli_cagrilar;
    std::optional<std::string> uyari;
    // The engine each result names.
    std::string motor = "google";
    // Set: every line of a batch fails with this reason.
    std::optional<std::string> toplu_hata;
    std::vector<CeviriSonucu> toplu_cevir_sonuclu(const std::vector<std::string>& s, const std::string&,
                                                  const std::string&) override {
        std::vector<CeviriSonucu> v;
        if (askida_kal) {
            askida = true;
            std::mutex m;
            std::condition_variable_any kosul;
            std::unique_lock k(m);
            // The condition is constantly false, so only a stop request ends the wait;
            // notifications and spurious wake-ups do not. A token that is already stopped returns
            // at once.
            kosul.wait(k, *askida_kal, [] { return false; });
            *durduruldu = askida_kal->stop_requested();
            // After the stop each line comes back untranslated and without an error, so the result
            // still has one entry per input line.
            for (const auto& m : s) v.push_back({m, std::nullopt, motor});
            return v;
        }
        // With `toplu_hata` unset "selam" becomes "TR:selam"; with it set the text stays "selam"
        // and carries the reason.
        toplu_cagrilar.push_back(s);
        for (const auto& m : s)
            v.push_back(toplu_hata ? CeviriSonucu{m, toplu_hata, motor} : CeviriSonucu{"TR:" + m, std::nullopt, motor});
        return v;
    }
    // Set: every single translation fails with this reason.
    std::optional<std::string> tekli_hata;
    // The "EN:" prefix tells these results from the "TR:" of a batch. The call is recorded before
    // the failure is decided, so failed attempts count too.
    CeviriSonucu cevir_sonuclu(const std::string& m, const std::string& k, const std::string& h) override {
        tekli_cagrilar.emplace_back(m, k, h);
        if (tekli_hata) return {m, tekli_hata, motor};
        return {"EN:" + m, std::nullopt, motor};
    }
    std::optional<std::string> son_uyari() const override { return uyari; }
    // The engine's name serves as both the text and the engine of the result: "google" gives
    // "DENE:google". The `motor` member plays no part.
    CeviriSonucu motoru_dene(const std::string& m, const Ayarlar&) override { return {"DENE:" + m, std::nullopt, m}; }
    // Lines of the private channels: only an engine on this machine, here the language model.
    std::vector<std::vector<std::string>> yerel_cagrilar;
    // Ignores `motor`, `toplu_hata` and `askida_kal`. The separate record and the "YEREL:" prefix
    // let a test prove that a line took this path and not the ordinary batch.
    std::vector<CeviriSonucu> yerel_toplu_cevir(const std::vector<std::string>& s, const std::string&,
                                                const std::string&) override {
        yerel_cagrilar.push_back(s);
        std::vector<CeviriSonucu> v;
        for (const auto& m : s) v.push_back({"YEREL:" + m, std::nullopt, "dil_modeli"});
        return v;
    }
};

class SahteKayitci : public KayitciArayuzu {
public:
    // Written by the worker; a test waits on `kayit_sayisi`, whose lock also makes the records
    // written before it visible to the test's thread.
    std::vector<Json> kayitlar;
    // Note text and number of lines handed over with it. Notes are written without the lock and
    // are not counted by `kayit_sayisi`.
    std::vector<std::pair<std::string, std::size_t>> notlar;
    std::size_t kayit_sayisi() const {
        std::lock_guard l(kilit_);
        return kayitlar.size();
    }
    void oku_kaydet(const std::optional<std::string>& i, const std::optional<std::string>& k, const std::string& h,
                    const std::string& m, const std::string& c, const std::string& motor) override {
        std::lock_guard l(kilit_);
        // Reads and sends share one list, told apart by "yon". A missing name or channel becomes
        // JSON null, which stays distinct from an empty string.
        kayitlar.push_back({{"yon", "oku"}, {"isim", i ? Json(*i) : Json()}, {"kanal", k ? Json(*k) : Json()},
                            {"ham", h}, {"kaynak", m}, {"ceviri", c}, {"motor", motor}});
    }
    void gonder_kaydet(const std::string& t, const std::string& e, bool b, const std::string& motor,
                       std::optional<bool> g, const std::string& k, const std::string& h) override {
        std::lock_guard l(kilit_);
        // "oyunda_goruldu" has three states: true, false, and null when `g` is unset.
        kayitlar.push_back({{"yon", "gonder"}, {"kaynak", t}, {"ceviri", e}, {"basarili", b}, {"motor", motor},
                            {"oyunda_goruldu", g ? Json(*g) : Json()}, {"kanal", k}, {"hedef", h}});
    }
    // An empty note is recorded like the others, but the call returns false.
    bool not_kaydet(const std::string& m, const std::vector<SatirUclusu>& s) override {
        notlar.emplace_back(m, s.size());
        return !m.empty();
    }

private:
    // Mutable because the const `kayit_sayisi` has to lock it.
    mutable std::mutex kilit_;
};

class SahteYazici : public YaziciArayuzu {
public:
    SonucCifti sonuc{true, "Gonderildi."};
    std::vector<std::pair<std::string, std::string>> cagrilar;
    // The lines the game got; empty: the message as one line.
    std::vector<std::string> parcalar;
    // `parcalar` takes precedence even when `sonuc.first` is false, which lets a test play a
    // message that failed after some of its lines went out.
    SonucCifti gonder(const std::string& m, const std::string& o) override {
        cagrilar.emplace_back(m, o);
        // The lines the game got: `parcalar` when set, else the whole message when it went out.
        son_ = !parcalar.empty() ? parcalar : sonuc.first ? std::vector{m} : std::vector<std::string>{};
        return sonuc;
    }
    // Refers to the list of the latest `gonder`, which the next call overwrites; copy it to
    // compare two sends.
    const std::vector<std::string>& son_parcalar() const override { return son_; }

private:
    std::vector<std::string> son_;
};

class SahteGuncelleyici : public GuncelleyiciArayuzu {
public:
    std::mutex kilit;
    // With A and B queued, successive checks return A, B, B and so on. With nothing queued, the
    // check reports `olculemedi` with "ag yok".
    std::deque<DenetimSonucu> sonuclar;  // the last one repeats
    int denetim_sayisi = 0;
    std::vector<int> yuzdeler;
    std::optional<std::string> indirme_hatasi;
    std::string kurulum_hatasi;
    std::vector<std::string> kurulumlar;
    int denetimler() {
        std::lock_guard l(kilit);
        return denetim_sayisi;
    }
    DenetimSonucu denetle(const std::string&, const std::string&) override {
        std::lock_guard l(kilit);
        ++denetim_sayisi;
        if (sonuclar.empty()) return {DenetimDurumu::olculemedi, std::nullopt, "ag yok"};
        auto s = sonuclar.front();
        if (sonuclar.size() > 1) sonuclar.pop_front();
        return s;
    }
    // Reports all of `yuzdeler` first and then throws if `indirme_hatasi` is set, so a failed
    // download may have shown progress but writes no file. Otherwise a small fixed content lands
    // at `yol`; the address and the size are ignored.
    void indir(const std::string&, const std::string& yol, std::int64_t, const std::function<void(int)>& f) override {
        for (int y : yuzdeler) f(y);
        if (indirme_hatasi) throw std::runtime_error(*indirme_hatasi);
        std::ofstream(std::filesystem::path(yol), std::ios::binary) << "indirilen paket";
    }
    // Starts nothing and returns to the caller, so the test process lives on. Only the first
    // argument is recorded.
    std::string kur_ve_yeniden_baslat(const std::string& a, const std::string&, std::uint32_t) override {
        kurulumlar.push_back(a);
        return kurulum_hatasi;
    }
};

}  // namespace tarvix::sahte
