# The settings store built as the packaged release builds it (TARVIX_DONMUS), for test_donmus.
add_library(tarvix_ayar_donmus STATIC
  ${PROJECT_SOURCE_DIR}/core/ayar.cpp ${PROJECT_SOURCE_DIR}/core/ayarlar.cpp ${PROJECT_SOURCE_DIR}/core/benzerlik.cpp)
target_compile_definitions(tarvix_ayar_donmus PRIVATE TARVIX_DONMUS)
target_include_directories(tarvix_ayar_donmus PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarvix_ayar_donmus PUBLIC Qt6::Core nlohmann_json::nlohmann_json tarvix_platform tarvix_metin
                      Threads::Threads)

add_executable(test_donmus ${CMAKE_CURRENT_LIST_DIR}/test_donmus.cpp)
target_link_libraries(test_donmus PRIVATE tarvix_ayar_donmus GTest::gtest)
tarvix_uyarilar(test_donmus)
gtest_discover_tests(test_donmus DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS unit TIMEOUT 120)
