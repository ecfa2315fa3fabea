# The key store: the user-only file and the choice of store.
tarvix_testi(test_anahtar_kasasi
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_anahtar_kasasi.cpp
  LIBS tarvix_platform)
