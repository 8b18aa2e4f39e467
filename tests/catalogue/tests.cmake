ogris_test(test_dersler catalogue/test_dersler.cpp catalogue/fixture.h DB LIBS catalogue)
ogris_test(test_ddersler catalogue/test_ddersler.cpp catalogue/fixture.h DB LIBS catalogue)
ogris_test(test_aktarma catalogue/test_aktarma.cpp catalogue/fixture.h DB LIBS catalogue)
