ogris_test(test_medical_tables medical/test_medical_tables.cpp DB LIBS medical demo)
