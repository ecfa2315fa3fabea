# The settings store built as the packaged release builds it (TARVIX_DONMUS), for test_donmus.
tarvix_ayar_kur(tarvix_ayar_donmus)
target_compile_definitions(tarvix_ayar_donmus PRIVATE TARVIX_DONMUS)

add_executable(test_donmus ${CMAKE_CURRENT_LIST_DIR}/test_donmus.cpp)
target_link_libraries(test_donmus PRIVATE tarvix_ayar_donmus GTest::gtest)
tarvix_uyarilar(test_donmus)
gtest_discover_tests(test_donmus DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS unit TIMEOUT 120)
