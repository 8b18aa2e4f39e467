ogris_test(test_ogrbelge certificates/test_ogrbelge.cpp DB LIBS certificates demo)
