tarvix_testi(test_ayar
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ayar.cpp
  LIBS tarvix_ayar)
