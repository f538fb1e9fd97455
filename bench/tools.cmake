# Grading a faculty's answer files with zadanie's engine.
add_executable(tools_grading_bench ${CMAKE_CURRENT_LIST_DIR}/tools_grading.cpp)
target_link_libraries(tools_grading_bench PRIVATE tools_zadanie benchmark::benchmark
                                                  benchmark::benchmark_main)
