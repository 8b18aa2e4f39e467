ogris_test(test_menurights frame/test_menurights.cpp)
ogris_test(test_frame frame/test_frame.cpp)
ogris_test(test_procedure_rights frame/test_procedure_rights.cpp LIBS allmodules)
