# The settings window on the test's X display: a hotkey captured with real key presses takes
# effect at once in the real X11 hotkey listener (skipped without DISPLAY).
find_package(Qt6 REQUIRED COMPONENTS Test)
tarvix_testi(test_ayarlar_x11
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ayarlar_x11.cpp ${PROJECT_SOURCE_DIR}/denetim/kisayol_dinleyici.cpp
  LIBS tarvix_panel tarvix_platform X11::X11)
