tarvix_testi(test_ayristir
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_ayristir.cpp
  LIBS tarvix_capture)

tarvix_testi(test_benzerlik
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_benzerlik.cpp
  LIBS tarvix_ayar)

tarvix_testi(test_gorulen
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_gorulen.cpp
  LIBS tarvix_capture)
