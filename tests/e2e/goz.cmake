# Capture of the stand-in game on the test's X display (skipped without DISPLAY), and the
# stand-in's chat input that the message sender relies on.
foreach(ad test_yakalama_x11 test_goz_e2e test_sahte_oyun)
  tarvix_testi(${ad}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${ad}.cpp
    LIBS tarvix_capture tarvix_platform Qt6::Gui X11::X11)
  if(TARGET sahte_oyun)
    add_dependencies(${ad} sahte_oyun)
  endif()
endforeach()
