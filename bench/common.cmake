# Fraction arithmetic of the shared code.
add_executable(common_fraction_bench ${CMAKE_CURRENT_LIST_DIR}/common_fraction.cpp)
target_link_libraries(common_fraction_bench PRIVATE orv_common benchmark::benchmark
                                                    benchmark::benchmark_main)
# boost::rational (header-only, libboost-dev) is the reference beside it.
find_package(Boost REQUIRED)
target_link_libraries(common_fraction_bench PRIVATE Boost::headers)
