# The send path end to end: the real tarvix binary (--panel) beside the stand-in game, a loopback
# translation service, the write hotkey and typing with xdotool, on the test's X display with its
# window manager (skipped without DISPLAY; labelled e2e, so one at a time).
if(NOT TARGET PkgConfig::HTTPLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

tarvix_testi(test_gonderme_e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_gonderme_e2e.cpp
  LIBS tarvix_platform Qt6::Core PkgConfig::HTTPLIB X11::X11)
target_compile_definitions(test_gonderme_e2e PRIVATE TARVIX_IKILI="$<TARGET_FILE:tarvix>")
add_dependencies(test_gonderme_e2e tarvix)
if(TARGET sahte_oyun)
  add_dependencies(test_gonderme_e2e sahte_oyun)
endif()
