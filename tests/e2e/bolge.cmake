# The chat region selector on the test's X display over the stand-in game (skipped without
# DISPLAY): a rectangle dragged with xdotool becomes chat_kutusu and the preview.
add_executable(bolge_surucu ${CMAKE_CURRENT_LIST_DIR}/bolge_surucu.cpp)
target_link_libraries(bolge_surucu PRIVATE tarvix_launcher)
tarvix_uyarilar(bolge_surucu)

tarvix_testi(test_bolge_e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_bolge_e2e.cpp
  LIBS tarvix_ayar Qt6::Gui X11::X11)
add_dependencies(test_bolge_e2e bolge_surucu)
if(TARGET sahte_oyun)
  add_dependencies(test_bolge_e2e sahte_oyun)
endif()
target_compile_definitions(test_bolge_e2e PRIVATE BOLGE_SURUCU="$<TARGET_FILE:bolge_surucu>")

# The launcher window on the same desktop: placement, taskbar entry, drag, minimise, close.
tarvix_testi(test_baslatici_x11
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_baslatici_x11.cpp
  LIBS tarvix_platform Qt6::Core X11::X11)
add_dependencies(test_baslatici_x11 baslatici_ornegi)
target_compile_definitions(test_baslatici_x11 PRIVATE BASLATICI_ORNEGI="$<TARGET_FILE:baslatici_ornegi>")
