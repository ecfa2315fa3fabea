# The launcher window and the chat region selector on the offscreen Qt platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
tarvix_testi(test_baslatici
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_baslatici.cpp
  LIBS tarvix_launcher tarvix_platform_sahte)

tarvix_testi(test_bolge_sec
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_bolge_sec.cpp
  LIBS tarvix_launcher Qt6::Test)
