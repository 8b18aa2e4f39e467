ogris_test(test_diploma_grade graduation/test_diploma_grade.cpp graduation/gradfixture.h DB LIBS graduation)
