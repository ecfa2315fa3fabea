# OCR reader: reading rules with a scripted engine, the image preparation, the chat model's
# container, the serial OpenMP entry points, and one real Tesseract read of a shipped chat image
# through --resim-oku.
tarvix_testi(test_oku
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_oku.cpp ${CMAKE_CURRENT_LIST_DIR}/test_oku_hazirlik.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_oku_model.cpp ${CMAKE_CURRENT_LIST_DIR}/test_openmp_tek.cpp
  LIBS tarvix_capture)

tarvix_testi(test_resim_oku
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_resim_oku.cpp
  LIBS tarvix_capture)
target_compile_definitions(test_resim_oku PRIVATE TARVIX_TEST_VERI="${CMAKE_CURRENT_LIST_DIR}/veri")
