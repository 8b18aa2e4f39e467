ogris_test(test_menurights frame/test_menurights.cpp LIBS shell)
ogris_test(test_frame frame/test_frame.cpp LIBS shell)
ogris_test(test_procedure_rights frame/test_procedure_rights.cpp LIBS allmodules)
