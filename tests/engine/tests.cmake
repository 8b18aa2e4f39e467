ogris_test(test_listform engine/test_listform.cpp DB LIBS reference)
ogris_test(test_derslik engine/test_derslik.cpp DB LIBS reference)
ogris_test(test_entries engine/test_entries.cpp)
ogris_test(test_forminput engine/test_forminput.cpp DB LIBS catalogue students reference)
