# Bytes the terminal backend sends for a full redraw and for one changed cell.
if(TARGET orv_terminal)
  add_executable(platform_terminal_bench ${CMAKE_CURRENT_LIST_DIR}/platform_terminal.cpp)
  target_link_libraries(platform_terminal_bench PRIVATE orv_terminal benchmark::benchmark_main)
endif()
