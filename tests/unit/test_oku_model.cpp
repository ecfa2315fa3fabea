// The traineddata container of the chat model: reading, writing, and adding the stock word lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "capture/oku_model.h"
#include "core/json_dosya.h"

using namespace tarvix::oku;

namespace {

// Checks the model container code through round trips, malformed input and merging word lists from
// one container into another. Containers come from model_yaz, given a map of part number to bytes,
// or are laid out byte by byte when a test needs a broken shape. model_parcalari reads them back
// as an optional map, with nullopt meaning the container was rejected. The constants turn enum
// values into the int keys of that map.
constexpr int LSTM = static_cast<int>(ModelParcasi::lstm);
constexpr int KELIME = static_cast<int>(ModelParcasi::kelime_sozlugu);
constexpr int NOKTALAMA = static_cast<int>(ModelParcasi::noktalama_sozlugu);
constexpr int SAYI = static_cast<int>(ModelParcasi::sayi_sozlugu);
constexpr int KUME = static_cast<int>(ModelParcasi::karakter_kumesi);
constexpr int SURUM = static_cast<int>(ModelParcasi::surum);

// A container written by hand: `sayi` slots with the given offsets, then `govde`.
std::string elle(std::uint32_t sayi, const std::vector<std::int64_t>& yerler, const std::string& govde) {
    // The count is written as given, not taken from yerler, so a case can claim 24 slots and
    // supply only 10.
    std::string s(reinterpret_cast<const char*>(&sayi), 4);
    for (std::int64_t y : yerler) s.append(reinterpret_cast<const char*>(&y), 8);
    return s + govde;
}

}  // namespace

TEST(OkuModel, YazilaniAyniParcalarlaOkurBosParcayiAtlar) {
    const ModelParcalari p{{LSTM, "ag"}, {KUME, "kume"}, {SURUM, "v1"}, {KELIME, ""}};
    const std::string dosya = model_yaz(p);
    // The count takes 4 bytes, the 24 offsets 192 and the payloads 2 + 4 + 2, making 204. The
    // table keeps its full size however few parts are filled.
    EXPECT_EQ(dosya.size(), 4u + 24 * 8 + 8);
    const auto geri = model_parcalari(dosya);
    ASSERT_TRUE(geri);
    EXPECT_EQ(*geri, (ModelParcalari{{LSTM, "ag"}, {KUME, "kume"}, {SURUM, "v1"}}));
}

TEST(OkuModel, TesseractinKendiDosyasiniBaytiBaytinaYenidenYazar) {
    // The stock model the reader takes its word lists from, as the Tesseract tools wrote it.
    const std::filesystem::path eng = "/usr/share/tesseract-ocr/5/tessdata/eng.traineddata";
    if (!std::filesystem::exists(eng)) GTEST_SKIP() << "eng modeli yok: " << eng;
    const std::string dosya = tarvix::ayar::dosyayi_oku(eng);
    const auto p = model_parcalari(dosya);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->count(LSTM) && p->count(KELIME) && p->count(KUME));
    // Comparing bytes also pins the offsets and the order of the parts, which comparing two maps
    // would miss.
    EXPECT_EQ(model_yaz(*p), dosya);
}

TEST(OkuModel, BozukKapDosyasiniReddeder) {
    // An offset of -1 marks a slot without a part, so each table below is spoilt only by the slots
    // it sets.
    const std::vector<std::int64_t> bos(24, -1);
    std::vector<std::int64_t> tasan(24, -1);
    tasan[17] = 4 + 24 * 8 + 100;  // beyond the end of the file
    std::vector<std::int64_t> geri_giden(24, -1);
    // The table ends at byte 196 and the file at 200, so offsets 198 and 196 are both in range and
    // only their order is wrong.
    geri_giden[17] = 4 + 24 * 8 + 2;
    geri_giden[18] = 4 + 24 * 8;  // starts before the slot before it
    std::vector<std::int64_t> tablonun_icinde(24, -1);
    // Offsets count from the start of the file, so 8 lands in the table, which fills bytes 4 to
    // 195.
    tablonun_icinde[17] = 8;
    const std::string cases[] = {
        "",
        "abc",
        elle(0, {}, ""),
        elle(1001, {}, ""),
        elle(24, std::vector<std::int64_t>(10, -1), ""),  // table cut short
        elle(24, tasan, "xxxx"),
        elle(24, geri_giden, "xxxx"),
        elle(24, tablonun_icinde, "xxxx"),
    };
    for (const std::string& c : cases) EXPECT_EQ(model_parcalari(c), std::nullopt) << c.size() << " bayt";
    // A complete table with no parts is valid and gives an empty map, not nullopt.
    EXPECT_THAT(model_parcalari(elle(24, bos, "")), ::testing::Optional(ModelParcalari{}));
}

TEST(OkuModel, SozluklerAyniKarakterKumesindeEklenirBizimkilerKalir) {
    const std::string sohbet = model_yaz({{LSTM, "bizim ag"}, {KUME, "kume"}, {SURUM, "sohbet"}});
    // LSTM and SURUM differ between the two containers, so the result shows whose bytes win.
    const std::string eng = model_yaz({{LSTM, "stok ag"},
                                       {NOKTALAMA, "np"},
                                       {KELIME, "kelimeler"},
                                       {SAYI, "sayilar"},
                                       {KUME, "kume"},
                                       {SURUM, "eng"}});
    const auto tam = model_parcalari(sozluklerle_tamamla(sohbet, eng));
    ASSERT_TRUE(tam);
    EXPECT_EQ(*tam, (ModelParcalari{{LSTM, "bizim ag"},
                                    {NOKTALAMA, "np"},
                                    {KELIME, "kelimeler"},
                                    {SAYI, "sayilar"},
                                    {KUME, "kume"},
                                    {SURUM, "sohbet"}}));

    // A word list of our own is kept.
    const std::string kendi = model_yaz({{LSTM, "a"}, {KELIME, "bizim"}, {KUME, "kume"}});
    EXPECT_EQ(model_parcalari(sozluklerle_tamamla(kendi, eng))->at(KELIME), "bizim");
}

TEST(OkuModel, KarakterKumesiFarkliYaDaEngBozuksaModelDegismez) {
    const std::string sohbet = model_yaz({{LSTM, "bizim ag"}, {KUME, "kume"}});
    const std::string baska = model_yaz({{KELIME, "kelimeler"}, {KUME, "baska kume"}});
    const std::string kumesiz = model_yaz({{KELIME, "kelimeler"}});
    // The four inputs are a different character set, none at all, an empty string and five bytes
    // too short for a table.
    for (const std::string& eng : {baska, kumesiz, std::string(), std::string("bozuk")})
        EXPECT_EQ(sozluklerle_tamamla(sohbet, eng), sohbet);
}
