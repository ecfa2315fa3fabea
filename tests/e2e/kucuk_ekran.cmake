# The real tarvix binary on private X servers of small screens (1366x768, 1920x1080) with
# openbox: the panel of a fresh folder opens whole inside the screen.
tarvix_testi(test_kucuk_ekran_e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kucuk_ekran_e2e.cpp
  LIBS tarvix_platform Qt6::Core X11::X11)
target_compile_definitions(test_kucuk_ekran_e2e PRIVATE TARVIX_IKILI="$<TARGET_FILE:tarvix>")
add_dependencies(test_kucuk_ekran_e2e tarvix)
