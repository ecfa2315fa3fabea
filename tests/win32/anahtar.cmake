# The key store under Wine: DPAPI for the current user. The JSON library is header-only; Debian's
# copy is taken alone (not the rest of /usr/include, which is no Windows header).
if(EXISTS /usr/include/nlohmann/json.hpp)
  set(tarvix_json_kok ${CMAKE_BINARY_DIR}/json_basligi)
  file(MAKE_DIRECTORY ${tarvix_json_kok})
  file(CREATE_LINK /usr/include/nlohmann ${tarvix_json_kok}/nlohmann SYMBOLIC)
  tarvix_win32_testi(test_anahtar_win32 SOURCES test_anahtar_win32.cpp ${TARVIX_KOK}/platform/anahtar_dosyasi.cpp
                     LIBS crypt32)
  target_include_directories(test_anahtar_win32 SYSTEM PRIVATE ${tarvix_json_kok})
endif()
