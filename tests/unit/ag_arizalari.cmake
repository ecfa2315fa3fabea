# The network fault table: both translation engines, the release check and the download against
# one loopback server that answers with each fault in turn.
if(NOT TARGET PkgConfig::HTTPLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
find_package(ZLIB REQUIRED)

tarvix_testi(test_ag_arizalari
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ag_arizalari.cpp
  LIBS tarvix_translation tarvix_update PkgConfig::HTTPLIB ZLIB::ZLIB)
