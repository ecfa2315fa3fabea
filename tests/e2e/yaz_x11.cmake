# Writing into the stand-in game through the real X11 backends (labelled e2e: one at a time on
# the shared display).
tarvix_testi(test_yaz_x11
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_yaz_x11.cpp
  LIBS tarvix_input tarvix_platform Qt6::Core X11::X11)
if(TARGET sahte_oyun)
  add_dependencies(test_yaz_x11 sahte_oyun)
endif()

# Measurement, not a test: time from the call to the line in the game with the default delays.
add_executable(yaz_olcum ${CMAKE_CURRENT_LIST_DIR}/yaz_olcum.cpp)
target_link_libraries(yaz_olcum PRIVATE tarvix_input tarvix_platform Qt6::Core X11::X11)
target_include_directories(yaz_olcum PRIVATE ${CMAKE_CURRENT_LIST_DIR})
tarvix_uyarilar(yaz_olcum)
if(TARGET sahte_oyun)
  add_dependencies(yaz_olcum sahte_oyun)
endif()
