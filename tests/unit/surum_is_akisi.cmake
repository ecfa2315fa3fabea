# The release workflow file: parses as YAML and calls scripts that exist (python3 with PyYAML).
add_test(NAME SurumIsAkisi COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/test_surum_is_akisi.py)
set_tests_properties(SurumIsAkisi PROPERTIES LABELS unit TIMEOUT 60)
