# The launcher window and the chat region selector on the offscreen Qt platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
tarvix_testi(test_baslatici
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_baslatici.cpp
  LIBS tarvix_launcher tarvix_platform_sahte)

tarvix_testi(test_bolge_sec
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_bolge_sec.cpp
  LIBS tarvix_launcher Qt6::Test)

# Not a test: the launcher on the real desktop backend (screenshots, a quick look).
add_executable(baslatici_ornegi ${CMAKE_CURRENT_LIST_DIR}/baslatici_ornegi.cpp)
target_link_libraries(baslatici_ornegi PRIVATE tarvix_launcher)
target_include_directories(baslatici_ornegi PRIVATE ${PROJECT_SOURCE_DIR})
tarvix_uyarilar(baslatici_ornegi)
