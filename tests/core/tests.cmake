ogris_test(test_decimal core/test_decimal.cpp)
ogris_test(test_keys core/test_keys.cpp)
ogris_test(test_unitwall core/test_unitwall.cpp DB)
ogris_test(test_passwords core/test_passwords.cpp)
ogris_test(test_database core/test_database.cpp DB)
ogris_test(test_login core/test_login.cpp DB LIBS shell)
ogris_test(test_startup core/test_startup.cpp DB LIBS shell)
ogris_test(test_demo core/test_demo.cpp DB LIBS demo enrolment shell)
ogris_test(test_turkish_order core/test_turkish_order.cpp DB LIBS students)
ogris_test(test_newdatabase core/test_newdatabase.cpp DB LIBS demo shell)
ogris_test(test_filemodes core/test_filemodes.cpp LIBS demo)
ogris_test(test_dialogs core/test_dialogs.cpp)
ogris_test(test_textfile core/test_textfile.cpp)
ogris_test(test_dbf core/test_dbf.cpp LIBS PkgConfig::SHAPELIB)
ogris_test(test_xlsx core/test_xlsx.cpp LIBS PkgConfig::MINIZIP)
ogris_test(test_twodesks core/test_twodesks.cpp DB LIBS enrolment students grading)
ogris_test(test_latin1literals core/test_latin1literals.cpp)
target_compile_definitions(test_latin1literals PRIVATE OGRIS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
ogris_test(test_freequery core/test_freequery.cpp DB)
ogris_test(test_settings core/test_settings.cpp)
ogris_test(test_intake core/test_intake.cpp)
# The program itself does not start on settings it cannot take: it says so with the file,
# the key and the value of each (core's faults and a room's, the campus keys), and makes
# nothing.
add_test(NAME settings_refused_at_start COMMAND ogris --create-database)
set_tests_properties(settings_refused_at_start PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=/tmp;OGRIS_SETTINGS=${CMAKE_CURRENT_SOURCE_DIR}/core/refused_settings.ini;OGRIS_DATA=${CMAKE_CURRENT_BINARY_DIR}/refused-settings-data"
  PASS_REGULAR_EXPRESSION "Program başlatılamadı:\n[^\n]*refused_settings.ini ayar dosyasında database/port değeri \"70000\" alınamadı[^\n]*\n[^\n]*documents/registerMarker değeri \"OGR1\"[^\n]*\n[^\n]*campuses/8_18 değeri \"ŞEKERPINAR\"")
