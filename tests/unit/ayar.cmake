tarvix_testi(test_ayar
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ayar.cpp ${CMAKE_CURRENT_LIST_DIR}/test_ayar_izleme.cpp
  LIBS tarvix_ayar)
target_compile_definitions(test_ayar PRIVATE TARVIX_TEST_VERI="${CMAKE_CURRENT_LIST_DIR}/veri")
