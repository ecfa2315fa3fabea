#pragma once
// The value types that several folders share: a chat line, an image, a listed row, a release
// record and the outcome of a release check. Plain data, no behaviour beyond comparison.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvix {

// One chat line.
struct Satir {
    std::string ham;                   // OCR text as read; for a joined line its lines' texts joined by a blank
    std::optional<std::string> isim;   // sender; absent for system messages, overflow and unreadable lines
    std::optional<std::string> kanal;  // channel word as read, damage included ("Partyl", "FRoM")
    std::string mesaj;
    double guven = 0.0;  // OCR confidence 0..1; for a joined line the lowest of its lines
    double sol = 0.0;    // left edge of the text box in pixels of the OCR image

    bool operator==(const Satir&) const = default;
};

// 8-bit RGB image, rows top to bottom, no padding: a captured frame or a prepared chat image.
struct Goruntu {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> rgb;  // genislik * yukseklik * 3 bytes

    bool bos() const { return genislik <= 0 || yukseklik <= 0; }
};

// A frame asked of the game window: the image, or none with the reason as the status line says
// it. Reads like an optional image.
struct AlinanKare {
    std::optional<Goruntu> goruntu;
    std::string neden;  // empty when the image came

    AlinanKare() = default;
    AlinanKare(Goruntu g) : goruntu(std::move(g)) {}  // NOLINT: a frame reads as its result
    AlinanKare(std::optional<Goruntu> g, std::string n) : goruntu(std::move(g)), neden(std::move(n)) {}
    static AlinanKare yok(std::string neden) { return {std::nullopt, std::move(neden)}; }
    explicit operator bool() const { return goruntu.has_value(); }
    const Goruntu& operator*() const { return *goruntu; }
    const Goruntu* operator->() const { return &*goruntu; }
};

// A listed row as the panel keeps it and a note carries it: sender (or none), translation,
// and the recognised message in the chat's language.
struct SatirUclusu {
    std::optional<std::string> isim;
    std::string ceviri;
    std::string ham;
};

// A newer release: version without "v", archive address, size in bytes (0 when unknown), and the
// archive's digest as the release publishes it ("sha256:<hex>", empty when it gives none; "{}"
// keeps initialisations that stop at the size free of missing-initialiser warnings).
struct GuncellemeKaydi {
    std::string surum;
    std::string url;
    std::int64_t boyut = 0;
    std::string ozet{};
};

// One text's translation: the translated text, or the text unchanged with the reason when the
// translation failed. A text that needs none (a name, "ok", a term that stays) is no failure.
struct CeviriSonucu {
    std::string metin;
    std::optional<std::string> hata{};
    // The engine that translated it ("google" or "mymemory"); for a text no engine was asked
    // about (the cache, a name, a failure), the one in use then. Empty where no translator spoke.
    std::string motor{};

    bool basarili() const { return !hata.has_value(); }
};

// Where the game window stands, for the panel's visibility.
enum class OyunDurumu { onde, arkada, yok };

// Release check outcome: a newer release with its record, up to date, or not measurable with a reason.
enum class DenetimDurumu { yeni, guncel, olculemedi };
struct DenetimSonucu {
    DenetimDurumu durum = DenetimDurumu::olculemedi;
    std::optional<GuncellemeKaydi> kayit;
    std::string bilgi;
};

}  // namespace tarvix
