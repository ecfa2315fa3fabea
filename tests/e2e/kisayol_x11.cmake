# Global hotkeys and overlay window styles of the X11 backend, on the test's X display with its
# window manager (skipped without DISPLAY). Labelled e2e: they grab keys and put windows on the
# shared display, so scripts/test runs them one at a time.
tarvix_testi(test_kisayol_x11
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kisayol_x11.cpp ${PROJECT_SOURCE_DIR}/denetim/kisayol_dinleyici.cpp
  LIBS tarvix_ayar tarvix_platform X11::X11)
tarvix_testi(test_bicem_x11
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_bicem_x11.cpp
  LIBS tarvix_platform X11::X11 Qt6::Widgets)
