// The packaged build (TARVIX_DONMUS): its data folder is `_internal` beside the executable when
// that folder exists, and it counts as packaged, which is what lets the launcher and the panel
// install an update. A development build keeps its data beside the executable and installs none.
//
// This executable is linked against the settings store built as the package builds it; copies of
// it, started with --klasorler from folders with and without `_internal`, print what they find.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <iostream>

#include "core/klasorler.h"
#include "platform/surec.h"

namespace fs = std::filesystem;
using namespace tarvix;

namespace {

std::string calistir(const fs::path& program) {
    QProcess p;
    p.start(QString::fromStdString(program.string()), {"--klasorler"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return p.readAllStandardOutput().toStdString();
}

TEST(PaketliSurum, VeriyiInternaldaBulurVeGuncellemeKurabilir) {
    const fs::path kok = fs::temp_directory_path() / ("tarvix_donmus_" + std::to_string(::getpid()));
    fs::remove_all(kok);
    const fs::path paketli = kok / "paketli", duz = kok / "duz";
    fs::create_directories(paketli / "_internal");
    fs::create_directories(duz);
    for (const auto& k : {paketli, duz}) fs::copy_file(platform::calistirilabilir_yolu(), k / "tarvix_deneme");

    EXPECT_EQ(calistir(paketli / "tarvix_deneme"), "1\n" + (paketli / "_internal").string() + "\n");
    // Without `_internal` (an unpacked development layout) the data lies beside the program.
    EXPECT_EQ(calistir(duz / "tarvix_deneme"), "1\n" + duz.string() + "\n");
    fs::remove_all(kok);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--klasorler") == 0) {
        std::cout << ayar::DONMUS() << "\n" << ayar::VERI_KLASOR().string() << "\n";
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
