#pragma once
// `tarvix --resim-oku FILE.png...`: reads chat images without a game. Each image is taken as the
// chat crop (or, with `--kutu l,t,r,b`, as a full frame to crop first), prepared with the current
// settings like a live read, recognised, and printed as one JSON object per line on stdout:
// {"dosya": path, "satirlar": [{"isim", "kanal", "mesaj", "guven", "sol"}...], "sure_ms": ms,
// "bulunan_satir": text lines the engine found, "dusuk_guvenli_satir": those of them dropped under
// the confidence threshold}; the first image's object also has "isinma_ms", how long the engine's
// warm-up still ran after it was built (the first image is read once it has ended).

#include <optional>
#include <string>
#include <vector>

#include "capture/goruntu.h"

class QImage;

namespace tarvix {

// `argumanlar`: what follows `--resim-oku`. Exit status: 0 when every image was read, 1 when one
// could not be loaded or the engine could not start, 2 on a malformed command line.
int resim_oku_calistir(const std::vector<std::string>& argumanlar);

// An image file as 8-bit RGB; nullopt when it cannot be read or holds no pixels.
std::optional<Goruntu> resim_yukle(const std::string& yol);

// An image in memory as 8-bit RGB; nullopt when it holds no pixels.
std::optional<Goruntu> goruntuye_cevir(const QImage& resim);

// A chat image as `--resim-oku` hands it to the reader: the whole image as the chat crop (or, with
// `kutu`, that rectangle of it), prepared with `ayarlar` like a live read. Throws like chat_kirp.
Goruntu okunacak_hale_getir(const Goruntu& resim, const std::optional<Json>& kutu, const Ayarlar& ayarlar);

}  // namespace tarvix
