# Notes mode: the hint rule and both stages on the offscreen Qt platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
tarvix_testi(test_notlar
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_notlar.cpp
  LIBS tarvix_panel tarvix_platform_sahte Qt6::Test)

# Not a test: the README's pictures of notes mode and the settings window.
add_executable(notlar_ayarlar_resim ${CMAKE_CURRENT_LIST_DIR}/notlar_ayarlar_resim.cpp)
target_link_libraries(notlar_ayarlar_resim PRIVATE tarvix_panel tarvix_platform_sahte)
target_include_directories(notlar_ayarlar_resim PRIVATE ${PROJECT_SOURCE_DIR})
tarvix_uyarilar(notlar_ayarlar_resim)
