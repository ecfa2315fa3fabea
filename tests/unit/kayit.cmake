tarvix_testi(test_kayit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kayit.cpp
  LIBS tarvix_log)
