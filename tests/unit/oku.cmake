# OCR reader: reading rules with a scripted engine, the image preparation, the chat model's
# container, the recognition network, the serial OpenMP entry points, and real reads of a shipped
# chat image through --resim-oku (the network, and Tesseract where the chat model is damaged).
tarvix_testi(test_oku
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_oku.cpp ${CMAKE_CURRENT_LIST_DIR}/test_oku_hazirlik.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_oku_model.cpp ${CMAKE_CURRENT_LIST_DIR}/test_openmp_tek.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_oku_ag.cpp
  LIBS tarvix_capture)
target_compile_definitions(test_oku PRIVATE TARVIX_TEST_VERI="${CMAKE_CURRENT_LIST_DIR}/veri")

tarvix_testi(test_resim_oku
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_resim_oku.cpp
  LIBS tarvix_capture)
target_compile_definitions(test_resim_oku PRIVATE TARVIX_TEST_VERI="${CMAKE_CURRENT_LIST_DIR}/veri")
# Both read with the shipped models beside the binary.
add_dependencies(test_oku tarvix_veri)
add_dependencies(test_resim_oku tarvix_veri)
