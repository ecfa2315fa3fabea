# The X11 window backend against real windows on the test's X display (skipped without DISPLAY),
# plus the display-less cases: no server at all, a server that goes away, process paths.
tarvix_testi(test_pencere_x11
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_pencere_x11.cpp
  LIBS tarvix_platform X11::X11)
