# The HTTPS client against loopback servers (plain and TLS with a certificate made at run time).
if(NOT TARGET PkgConfig::HTTPLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)

tarvix_testi(test_net
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_net.cpp
  LIBS tarvix_net PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB)
