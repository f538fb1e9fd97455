# The exact silent rank and determinant of the answer checks against FLINT
# (Debian libflint-dev, needed by this benchmark only), and how often the
# experts stop on the same matrices.
find_library(ORV_FLINT_LIBRARY flint REQUIRED)
find_path(ORV_FLINT_INCLUDE flint/fmpq_mat.h REQUIRED)
add_executable(linalg_exact_bench ${CMAKE_CURRENT_LIST_DIR}/linalg_exact.cpp)
target_include_directories(linalg_exact_bench PRIVATE ${ORV_FLINT_INCLUDE})
target_link_libraries(linalg_exact_bench PRIVATE linalg_checks linalg_testing ${ORV_FLINT_LIBRARY}
                                                 benchmark::benchmark)

# The checks of the spectral tasks on 5x5 matrices against FLINT doing the
# same mathematics.
add_executable(linalg_eigen_checks_bench ${CMAKE_CURRENT_LIST_DIR}/linalg_eigen_checks.cpp)
target_include_directories(linalg_eigen_checks_bench PRIVATE ${ORV_FLINT_INCLUDE})
target_link_libraries(linalg_eigen_checks_bench PRIVATE linalg_checks linalg_test_records
                                                        ${ORV_FLINT_LIBRARY} benchmark::benchmark)
