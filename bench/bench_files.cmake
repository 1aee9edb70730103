target_include_directories(bench_files PRIVATE ${CMAKE_SOURCE_DIR}/tests)
