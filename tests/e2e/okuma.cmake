# The read path end to end: the real tarvix binary (--panel) beside the stand-in game, a loopback
# translation service and hotkeys pressed with xdotool, on the test's X display with its window
# manager (skipped without DISPLAY; labelled e2e, so one at a time).
if(NOT TARGET PkgConfig::HTTPLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

tarvix_testi(test_okuma_e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_okuma_e2e.cpp
  LIBS tarvix_platform Qt6::Core PkgConfig::HTTPLIB X11::X11 X11::Xext)
target_compile_definitions(test_okuma_e2e PRIVATE TARVIX_IKILI="$<TARGET_FILE:tarvix>")
add_dependencies(test_okuma_e2e tarvix)
if(TARGET sahte_oyun)
  add_dependencies(test_okuma_e2e sahte_oyun)
endif()

# Measurement, not a test (tools/bench/panel_bench.sh runs it): start to visible panel, read
# hotkey to rows listed with the loopback service, resident memory.
add_executable(panel_bench ${PROJECT_SOURCE_DIR}/tools/bench/panel_bench.cpp)
target_link_libraries(panel_bench PRIVATE tarvix_platform Qt6::Core PkgConfig::HTTPLIB X11::X11 X11::Xtst)
target_include_directories(panel_bench PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
tarvix_uyarilar(panel_bench)
add_dependencies(panel_bench tarvix)
if(TARGET sahte_oyun)
  add_dependencies(panel_bench sahte_oyun)
endif()
