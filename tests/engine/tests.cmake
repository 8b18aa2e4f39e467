ogris_test(test_listform engine/test_listform.cpp DB LIBS reference)
ogris_test(test_derslik engine/test_derslik.cpp DB LIBS reference)
ogris_test(test_progress engine/test_progress.cpp)
