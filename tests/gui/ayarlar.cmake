# The settings window: key capture rules, conflicts and the window on the offscreen Qt platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
tarvix_testi(test_ayarlar
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ayarlar.cpp
  LIBS tarvix_panel tarvix_platform_sahte Qt6::Test)
