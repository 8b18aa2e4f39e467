ogris_test(test_lookups lookups/test_lookups.cpp DB LIBS students)
