# Writing mode (the compose bar): its rules and the bar itself on the offscreen Qt platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
tarvix_testi(test_yazma
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_yazma.cpp
  LIBS tarvix_panel tarvix_platform_sahte Qt6::Test)

# Not a test: the pictures of what a player sees when a translation fails or a hotkey clashes.
add_executable(hata_resimleri ${CMAKE_CURRENT_LIST_DIR}/hata_resimleri.cpp)
target_link_libraries(hata_resimleri PRIVATE tarvix_panel tarvix_platform_sahte)
target_include_directories(hata_resimleri PRIVATE ${PROJECT_SOURCE_DIR})
tarvix_uyarilar(hata_resimleri)
