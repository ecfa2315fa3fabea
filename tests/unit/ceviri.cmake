# Translation: language guess and Arabizi, dictionary and cache, the engines' wire formats against
# a loopback server, and the translator's pipeline with a scripted client and clock.
if(NOT TARGET PkgConfig::HTTPLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

tarvix_testi(test_ceviri_dil
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ceviri_dil.cpp
  LIBS tarvix_translation)

tarvix_testi(test_ceviri_sozluk
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ceviri_sozluk.cpp
  LIBS tarvix_translation)

tarvix_testi(test_ceviri
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ceviri.cpp ${CMAKE_CURRENT_LIST_DIR}/test_ceviri_motor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_ceviri_zincir.cpp
  LIBS tarvix_translation PkgConfig::HTTPLIB)
target_compile_definitions(test_ceviri PRIVATE TARVIX_KAYNAK_KLASORU="${PROJECT_SOURCE_DIR}")
