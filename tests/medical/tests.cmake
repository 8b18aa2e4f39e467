ogris_test(test_medical_tables medical/test_medical_tables.cpp DB LIBS medical demo)
ogris_test(test_chanot medical/test_chanot.cpp medical/medfixture.h DB LIBS medical)
ogris_test(test_komite medical/test_komite.cpp medical/medfixture.h DB LIBS medical)
ogris_test(test_medcourses medical/test_medcourses.cpp medical/medfixture.h DB LIBS medical)
