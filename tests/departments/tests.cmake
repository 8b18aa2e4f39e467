ogris_test(test_esdbol departments/test_esdbol.cpp DB LIBS reference)
