# Message sender over the platform fakes.
tarvix_testi(test_yaz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_yaz.cpp
  LIBS tarvix_input tarvix_platform_sahte)
