ogris_test(test_grade_rules grading/test_grade_rules.cpp LIBS grading)
ogris_test(test_grade_engine grading/test_grade_engine.cpp grading/gradefixture.h DB LIBS grading)
ogris_test(test_honours grading/test_honours.cpp grading/gradefixture.h DB LIBS grading)
ogris_test(test_relgrade grading/test_relgrade.cpp LIBS grading)
