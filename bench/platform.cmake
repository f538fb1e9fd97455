# Bytes the terminal backend sends for full repaints (against the fewest that
# give the same picture) and for one changed cell, and those of linalg on a
# pseudo-terminal for one keystroke.
if(TARGET orv_terminal)
  add_executable(platform_terminal_bench ${CMAKE_CURRENT_LIST_DIR}/platform_terminal.cpp)
  target_link_libraries(
    platform_terminal_bench PRIVATE orv_terminal orv_terminal_model orv_testing linalg_core
                                    systutor_core tabcalc_core benchmark::benchmark_main)
  target_compile_definitions(
    platform_terminal_bench PRIVATE ORV_LINALG_BINARY="$<TARGET_FILE:linalg>"
                                    ORV_SAMPLES_DIR="${PROJECT_BINARY_DIR}/samples")
  add_dependencies(platform_terminal_bench linalg linalg_samples)
endif()
