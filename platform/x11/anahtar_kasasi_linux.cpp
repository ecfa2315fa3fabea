// Keys on Linux: the Secret Service (GNOME Keyring, KWallet) through libsecret when one answers
// on the session bus, otherwise a file only the user can read.
#include <libsecret/secret.h>

#include <cstdlib>
#include <cstring>

#include "platform/anahtar_kasasi.h"

namespace tarvix::platform {

namespace {

// Keeps one secret per name in the Secret Service, or hands the work to a file-backed store. The
// choice is made once, when anahtar_kasasi_olustur builds the store, so a service that goes away
// later shows up as an empty read or a write error, not as a switch to the file. Reading, storing
// and deleting all use the same schema and its "motor" attribute, which is how a read finds what a
// write left.
const SecretSchema* sema() {
    static const SecretSchema s = {"org.tarvix.CeviriAnahtari",
                                   SECRET_SCHEMA_NONE,
                                   {{"motor", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

class GizliServisKasasi : public AnahtarKasasi {
public:
    // A failed lookup and an entry that does not exist both give an empty string; the error is
    // dropped.
    std::string oku(const std::string& ad) override {
        GError* hata = nullptr;
        gchar* d = secret_password_lookup_sync(sema(), nullptr, &hata, "motor", ad.c_str(), nullptr);
        if (hata) g_error_free(hata);
        if (!d) return {};
        std::string s(d);
        secret_password_free(d);
        return s;
    }
    std::optional<std::string> yaz(const std::string& ad, const std::string& deger) override {
        GError* hata = nullptr;
        const std::string etiket = "Tarvix çeviri anahtarı (" + ad + ")";
        // An empty value deletes the entry. The clear call also answers FALSE when nothing
        // matched, so only the error decides, and deleting an absent key succeeds.
        const gboolean tamam =
            deger.empty() ? (secret_password_clear_sync(sema(), nullptr, &hata, "motor", ad.c_str(), nullptr), !hata)
                          : secret_password_store_sync(sema(), SECRET_COLLECTION_DEFAULT, etiket.c_str(), deger.c_str(),
                                                       nullptr, &hata, "motor", ad.c_str(), nullptr);
        std::optional<std::string> sonuc;
        if (!tamam || hata) sonuc = std::string("anahtar kaydedilemedi: ") + (hata ? hata->message : "Secret Service");
        if (hata) g_error_free(hata);
        // Reached after a deletion as well as after a store, but not when either failed.
        if (!sonuc) yazildi();
        return sonuc;
    }
    std::string nasil() const override { return "Anahtarlar sistemin anahtar zincirinde (Secret Service) saklanır."; }
};

// A Secret Service answers on the session bus; without a bus nothing is started, and a bus
// where no one owns the service's name counts as none.
bool gizli_servis_var() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return false;
    GError* hata = nullptr;
    SecretService* s = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &hata);
    if (hata) g_error_free(hata);
    if (!s) return false;
    // A proxy can exist with no service behind it, so having one proves nothing; the owner's name
    // does.
    gchar* sahip = g_dbus_proxy_get_name_owner(G_DBUS_PROXY(s));
    const bool var = sahip != nullptr;
    g_free(sahip);
    g_object_unref(s);
    return var;
}

}  // namespace

std::unique_ptr<AnahtarKasasi> anahtar_kasasi_olustur(const std::filesystem::path& klasor) {
    const char* secim = std::getenv("TARVIX_ANAHTAR_KASASI");
    // Only the exact value "dosya" forces the file, and the session bus is then not contacted.
    const bool dosya = secim && std::strcmp(secim, "dosya") == 0;
    if (!dosya && gizli_servis_var()) return std::make_unique<GizliServisKasasi>();
    return dosya_kasasi(klasor / "anahtarlar.json",
                        "Sistem anahtar zinciri bulunamadı; anahtarlar yalnızca sizin okuyabildiğiniz "
                        "anahtarlar.json dosyasında şifresiz saklanır.");
}

}  // namespace tarvix::platform
