# The packaged program (dist/Tarvix.zip from scripts/windows-package), unpacked and run under Wine
# by paket_testi.py; skipped unless TARVIX_WINDOWS_ZIP names the archive (scripts/test sets it
# when the cross-built libraries exist). paket_yardimci.exe brings windows to the front, presses
# keys and reads the clipboard inside Wine's desktop.
add_executable(paket_yardimci paket_yardimci.cpp)
target_link_options(paket_yardimci PRIVATE -municode)
target_link_libraries(paket_yardimci PRIVATE user32)
tarvix_win32_uyarilar(paket_yardimci)

find_program(TARVIX_PYTHON python3 REQUIRED)
add_test(NAME WindowsPaketi COMMAND ${TARVIX_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/paket_testi.py)
set_tests_properties(WindowsPaketi PROPERTIES LABELS win32 TIMEOUT 1500 SKIP_RETURN_CODE 77
                     ENVIRONMENT "TARVIX_WIN32_INSA=${CMAKE_BINARY_DIR}")
add_dependencies(tarvix_win32_araclari paket_yardimci sahte_interception)
