# The word tool's benchmark links the tool's parts and reads the shipped text.
target_link_libraries(bench_words PRIVATE zantor_words_tool)
target_compile_definitions(bench_words PRIVATE ZANTOR_ASSETS="${CMAKE_SOURCE_DIR}/assets")
