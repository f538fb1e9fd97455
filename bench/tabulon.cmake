# Benchmarks of the grid widgets on a 1000 x 1000 number table (offscreen):
# one paint of the visible cells, a move of the current cell, a page scroll,
# the memory of a filled cell. It has its own main().
if(TARGET gridkit_widgets)
  add_executable(tabulon_grid_bench ${CMAKE_CURRENT_LIST_DIR}/tabulon_grid.cpp)
  target_link_libraries(tabulon_grid_bench PRIVATE gridkit_widgets benchmark::benchmark)
endif()
