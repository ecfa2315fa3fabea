# The Windows program, cross-built with mingw-w64 against the libraries that scripts/windows-deps
# builds from Debian's sources (preset windows-mingw). Same compilers as cmake/mingw-w64.cmake, but
# linked dynamically: Qt and the other libraries are DLLs, and one C++ runtime must serve them all.
#
# The libraries' prefix comes from TARVIX_WIN_PREFIX (environment or cache), or else from
# `scripts/windows-deps --yol`; Qt's build tools (moc, rcc, uic) come from Debian's Linux Qt.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "")

if(NOT TARVIX_WIN_PREFIX AND DEFINED ENV{TARVIX_WIN_PREFIX})
  set(TARVIX_WIN_PREFIX "$ENV{TARVIX_WIN_PREFIX}")
endif()
if(NOT TARVIX_WIN_PREFIX)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-deps --yol
                  OUTPUT_VARIABLE TARVIX_WIN_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE durum ERROR_QUIET)
  if(NOT durum EQUAL 0)
    message(FATAL_ERROR "Windows libraries are not built yet: run scripts/windows-deps first")
  endif()
endif()
# try_compile projects read the toolchain again; the environment carries the answer to them.
set(ENV{TARVIX_WIN_PREFIX} "${TARVIX_WIN_PREFIX}")
set(TARVIX_WIN_PREFIX "${TARVIX_WIN_PREFIX}" CACHE PATH "Cross-built Windows libraries")

list(APPEND CMAKE_FIND_ROOT_PATH ${TARVIX_WIN_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${TARVIX_WIN_PREFIX})
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# pkg-config must see only the Windows libraries' .pc files, with their own absolute paths.
set(ENV{PKG_CONFIG_LIBDIR} "${TARVIX_WIN_PREFIX}/lib/pkgconfig:${TARVIX_WIN_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
