# Game window capture and chat crop.
tarvix_testi(test_goruntu
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_goruntu.cpp
  LIBS tarvix_capture)
tarvix_testi(test_goz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_goz.cpp
  LIBS tarvix_capture tarvix_platform_sahte)
