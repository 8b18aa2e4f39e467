ogris_test(test_grade_rules grading/test_grade_rules.cpp LIBS grading)
ogris_test(test_grade_engine grading/test_grade_engine.cpp grading/gradefixture.h DB LIBS grading)
