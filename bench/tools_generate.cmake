# zadanie generate: a class set of tasks, certified by the experts.
add_executable(tools_generate_bench ${CMAKE_CURRENT_LIST_DIR}/tools_generate.cpp)
target_link_libraries(tools_generate_bench PRIVATE tools_generate benchmark::benchmark
                                                   benchmark::benchmark_main)
