ogris_test(test_ogrbelge certificates/test_ogrbelge.cpp DB LIBS certificates demo)
ogris_test(test_mezbelge certificates/test_mezbelge.cpp DB LIBS certificates)
