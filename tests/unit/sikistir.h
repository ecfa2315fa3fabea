#pragma once
// Gzip bodies for tests of decoded-size bounds: a few kilobytes that unpack to many megabytes.

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace tarvix::test {

// `bayt` zero bytes, gzip-compressed (about one thousandth of the size).
inline std::string gzip_sifirlar(std::size_t bayt) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    const std::string parca(1 << 20, '\0');
    std::string cikti;
    char tampon[1 << 16];
    std::size_t kalan = bayt;
    int bayrak = Z_NO_FLUSH;
    do {
        const std::size_t n = std::min(kalan, parca.size());
        kalan -= n;
        bayrak = kalan == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(parca.data()));
        z.avail_in = static_cast<uInt>(n);
        do {
            z.next_out = reinterpret_cast<Bytef*>(tampon);
            z.avail_out = sizeof tampon;
            deflate(&z, bayrak);
            cikti.append(tampon, sizeof tampon - z.avail_out);
        } while (z.avail_out == 0);
    } while (bayrak != Z_FINISH);
    deflateEnd(&z);
    return cikti;
}

}  // namespace tarvix::test
