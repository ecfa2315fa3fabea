# Crash safety: a driver that saves like the program, killed at random moments by the test.
add_executable(kesinti_surucu ${CMAKE_CURRENT_LIST_DIR}/kesinti_surucu.cpp)
target_link_libraries(kesinti_surucu PRIVATE tarvix_ayar tarvix_translation tarvix_log)
target_include_directories(kesinti_surucu PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
tarvix_uyarilar(kesinti_surucu)

tarvix_testi(test_kesinti
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_kesinti.cpp
  LIBS tarvix_ayar tarvix_translation)
target_compile_definitions(test_kesinti PRIVATE TARVIX_KESINTI_SURUCU="$<TARGET_FILE:kesinti_surucu>")
add_dependencies(test_kesinti kesinti_surucu)
