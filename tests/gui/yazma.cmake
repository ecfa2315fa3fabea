# Writing mode (the compose bar): its rules and the bar itself on the offscreen Qt platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
tarvix_testi(test_yazma
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_yazma.cpp
  LIBS tarvix_panel tarvix_platform_sahte Qt6::Test)
