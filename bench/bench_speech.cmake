target_include_directories(bench_speech PRIVATE ${CMAKE_SOURCE_DIR}/tests)
