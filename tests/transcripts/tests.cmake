ogris_test(test_courselist transcripts/test_courselist.cpp LIBS transcripts)
ogris_test(test_trans transcripts/test_trans.cpp grading/gradefixture.h DB LIBS transcripts PkgConfig::SHAPELIB)
ogris_test(test_itrans2y transcripts/test_itrans2y.cpp grading/gradefixture.h DB LIBS transcripts)
ogris_test(test_karne transcripts/test_karne.cpp grading/gradefixture.h DB LIBS transcripts)
