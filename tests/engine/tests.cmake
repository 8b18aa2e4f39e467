ogris_test(test_listform engine/test_listform.cpp DB)
ogris_test(test_derslik engine/test_derslik.cpp DB)
