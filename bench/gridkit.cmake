# Benchmarks of the grid core: table files, moves of the current cell, the run
# step and a long macro on large tables.
if(TARGET gridkit_core)
  add_executable(gridkit_core_bench ${CMAKE_CURRENT_LIST_DIR}/gridkit_core.cpp)
  target_link_libraries(gridkit_core_bench PRIVATE gridkit_core benchmark::benchmark_main)
endif()
