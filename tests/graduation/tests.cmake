ogris_test(test_diploma_grade graduation/test_diploma_grade.cpp graduation/gradfixture.h DB LIBS graduation)
ogris_test(test_mezisl graduation/test_mezisl.cpp DB LIBS graduation)
ogris_test(test_graduate_gpas graduation/test_graduate_gpas.cpp graduation/gradfixture.h DB LIBS graduation)
ogris_test(test_demo_graduates graduation/test_demo_graduates.cpp DB LIBS demo graduation)
