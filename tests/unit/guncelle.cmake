# Self-update: versions, the release check and the download against a loopback GitHub, installing
# from archives built in the test (a fake process layer records the script and its start), the
# script's text, and the Linux process layer's detached start.
if(NOT TARGET PkgConfig::HTTPLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

tarvix_testi(test_guncelle
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_guncelle.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_guncelle_kur.cpp
  LIBS tarvix_update PkgConfig::HTTPLIB)
