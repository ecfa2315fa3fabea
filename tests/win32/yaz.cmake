# Game input's Win32 layer: the Interception library loaded through a stand-in of our own,
# the clipboard with Turkish text, the foreground step on the stand-in game.

# The stand-in driver library, kept out of bin/ so that only the loading step's folders find it.
add_library(sahte_interception SHARED sahte_surucu/sahte_interception.c)
set_target_properties(sahte_interception PROPERTIES OUTPUT_NAME interception PREFIX ""
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/sahte_surucu)
target_link_options(sahte_interception PRIVATE -static-libgcc)

tarvix_win32_testi(test_yaz_win32 SOURCES test_yaz_win32.cpp)
add_dependencies(test_yaz_win32 sahte_interception)
