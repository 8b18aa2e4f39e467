ogris_test(test_ogrbelge certificates/test_ogrbelge.cpp DB LIBS certificates demo)
ogris_test(test_mezbelge certificates/test_mezbelge.cpp DB LIBS certificates)
ogris_test(test_askerfrm certificates/test_askerfrm.cpp DB LIBS certificates)
ogris_test(test_disbelge certificates/test_disbelge.cpp DB LIBS certificates)
