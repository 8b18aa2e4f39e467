ogris_test(test_wsinav enrolment/test_wsinav.cpp enrolment/wsinav_fixture.h DB LIBS enrolment)
ogris_test(test_dersnot enrolment/test_dersnot.cpp DB LIBS enrolment)
ogris_test(test_wsinav_window enrolment/test_wsinav_window.cpp enrolment/wsinav_fixture.h DB LIBS enrolment)
ogris_test(test_birnothsp_window enrolment/test_birnothsp_window.cpp DB LIBS enrolment)
