# The real binary's start: the settings file is created or repaired before anything else.
tarvix_testi(test_baslangic
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_baslangic.cpp
  LIBS tarvix_ayar)
add_dependencies(test_baslangic tarvix)
target_compile_definitions(test_baslangic PRIVATE
  TARVIX_IKILI="$<TARGET_FILE:tarvix>"
  TARVIX_TEST_VERI="${PROJECT_SOURCE_DIR}/tests/unit/veri")
