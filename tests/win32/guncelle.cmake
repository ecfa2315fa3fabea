# The update script under Wine: OEM code page, short paths, and a generated script that waits for a
# process to end and then replaces an installation. The script's text comes from update/betik.cpp,
# which is plain C++ and builds here as it is.
add_executable(guncelle_yardimci WIN32 ${CMAKE_CURRENT_LIST_DIR}/guncelle_yardimci.cpp)
target_link_options(guncelle_yardimci PRIVATE -municode)
tarvix_win32_uyarilar(guncelle_yardimci)
add_executable(guncelle_araclari ${CMAKE_CURRENT_LIST_DIR}/guncelle_araclari.cpp)
target_link_options(guncelle_araclari PRIVATE -municode)
tarvix_win32_uyarilar(guncelle_araclari)

tarvix_win32_testi(test_guncelle_win32
  SOURCES test_guncelle_win32.cpp ${TARVIX_KOK}/update/betik.cpp ${TARVIX_KOK}/core/metin.cpp)
add_dependencies(test_guncelle_win32 guncelle_yardimci guncelle_araclari)
