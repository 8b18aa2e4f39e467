ogris_test(test_reference reference/test_reference.cpp reference/refseed.h DB LIBS reference shell)
ogris_test(test_reference_windows reference/test_reference_windows.cpp reference/refseed.h DB LIBS reference)
ogris_test(test_users reference/test_users.cpp reference/refseed.h DB LIBS reference shell)
