ogris_test(test_report_engine report/test_report_engine.cpp)
ogris_test(test_report_window report/test_report_window.cpp)
ogris_test(test_derslikdokum report/test_derslikdokum.cpp DB LIBS reference)
ogris_test(test_structures report/test_structures.cpp LIBS core)
