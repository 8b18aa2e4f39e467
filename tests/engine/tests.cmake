ogris_test(test_listform engine/test_listform.cpp DB)
