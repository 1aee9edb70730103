target_include_directories(bench_game PRIVATE ${CMAKE_SOURCE_DIR}/tests)
