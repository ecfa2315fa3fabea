# The overlay panel: its pure rules, and the window itself on the offscreen Qt platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
tarvix_testi(test_panel_hesap
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_panel_hesap.cpp
  LIBS tarvix_panel)

tarvix_testi(test_panel
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_panel.cpp
  LIBS tarvix_panel tarvix_platform_sahte Qt6::Test)

tarvix_testi(test_liste
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_liste.cpp
  LIBS tarvix_panel tarvix_platform_sahte Qt6::Test)

# Not a test: the panel with sample rows on the real desktop backend (screenshots, a quick look).
add_executable(panel_ornegi ${CMAKE_CURRENT_LIST_DIR}/panel_ornegi.cpp)
target_link_libraries(panel_ornegi PRIVATE tarvix_panel tarvix_platform_sahte)
target_include_directories(panel_ornegi PRIVATE ${PROJECT_SOURCE_DIR})
tarvix_uyarilar(panel_ornegi)

# What the panel tells and answers: its state for automatic reading, the row menu, text size,
# hand edits, a second Tarvix, the tray, the empty list's hint and the settings it saves.
tarvix_testi(test_panel_olaylari
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_panel_olaylari.cpp
  LIBS tarvix_panel tarvix_platform_sahte Qt6::Test)

# The panel and the settings window fitted into small virtual screens.
tarvix_testi(test_ekran
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ekran.cpp
  LIBS tarvix_panel tarvix_platform_sahte Qt6::Test)

tarvix_testi(test_arayuz_sirasi
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_arayuz_sirasi.cpp
  LIBS tarvix_panel tarvix_platform_sahte Qt6::Test)
