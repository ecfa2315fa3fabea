# Cross-build for 64-bit Windows with Debian's mingw-w64 (posix thread model, for std::thread and
# std::mutex). Used by the Win32 test harness (tests/win32, scripts/test-win32):
#   cmake -S tests/win32 -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The .exe files link libgcc, libstdc++ and winpthread statically so that Wine runs them without
# looking for the compiler's DLLs. Executables run through Wine wherever CMake runs them (CTest,
# test discovery).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVIX_MINGW_ONEK x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER ${TARVIX_MINGW_ONEK}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${TARVIX_MINGW_ONEK}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER ${TARVIX_MINGW_ONEK}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARVIX_MINGW_ONEK})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes the static winpthread as well; Windows' own DLLs still come through import libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(TARVIX_WINE wine)
if(TARVIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVIX_WINE})
endif()
