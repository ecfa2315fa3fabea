tarvix_testi(test_metin
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_metin.cpp
  LIBS tarvix_metin Qt6::Core)
