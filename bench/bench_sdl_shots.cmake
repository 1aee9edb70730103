# The screenshot writer against zlib (its peer here; the game never links it).
find_package(ZLIB REQUIRED)
target_link_libraries(bench_sdl_shots PRIVATE ZLIB::ZLIB)
target_include_directories(bench_sdl_shots PRIVATE ${CMAKE_SOURCE_DIR}/tests)
