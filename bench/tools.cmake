# Grading a faculty's answer files with zadanie's engine.
add_executable(tools_grading_bench ${CMAKE_CURRENT_LIST_DIR}/tools_grading.cpp)
target_link_libraries(tools_grading_bench PRIVATE tools_zadanie benchmark::benchmark
                                                  benchmark::benchmark_main)

# zadanie solve on 6×6 tasks and the sheets of a class of 30 × 8 tasks.
add_executable(tools_documents_bench ${CMAKE_CURRENT_LIST_DIR}/tools_documents.cpp)
target_link_libraries(tools_documents_bench PRIVATE tools_zadanie benchmark::benchmark
                                                    benchmark::benchmark_main)
