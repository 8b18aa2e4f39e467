# The window check: every available window on the demo database, on a 1280x800 screen.
ogris_test(test_windows windows/test_windows.cpp DB LIBS allmodules demo)
foreach(_engine sqlite postgresql)
  get_test_property(test_windows.${_engine} ENVIRONMENT _env)
  list(TRANSFORM _env REPLACE "^QT_QPA_PLATFORM=.*$"
       "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/windows/screen-1280x800.json")
  set_tests_properties(test_windows.${_engine} PROPERTIES ENVIRONMENT "${_env}")
endforeach()
# The page audit: every registered document and list on the demo database, names as wide as their columns.
ogris_test(test_pages windows/test_pages.cpp DB LIBS allmodules demo)
# The unit's wall and the read-only statuses: every registered procedure as a unit user who
# types another unit's numbers, and as an observer who presses every button.
ogris_test(test_wall windows/test_wall.cpp DB LIBS allmodules demo)
