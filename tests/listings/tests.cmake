ogris_test(test_classlists listings/test_classlists.cpp listings/listfixture.h DB LIBS listings)
target_include_directories(test_classlists PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/grading ${CMAKE_CURRENT_SOURCE_DIR}/listings)
ogris_test(test_istatistik listings/test_istatistik.cpp listings/listfixture.h DB LIBS listings)
target_include_directories(test_istatistik PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/grading ${CMAKE_CURRENT_SOURCE_DIR}/listings)
