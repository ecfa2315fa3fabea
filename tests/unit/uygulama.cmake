tarvix_testi(test_uygulama
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_uygulama.cpp ${CMAKE_CURRENT_LIST_DIR}/test_kisayol_dinleyici.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_gonderim.cpp
  LIBS tarvix_denetim tarvix_platform_sahte)
tarvix_testi(test_giris
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_giris.cpp
  LIBS tarvix_giris)
