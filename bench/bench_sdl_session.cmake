# The typist's own X connection (XTest itself is opened at run time).
find_package(X11 REQUIRED)
target_link_libraries(bench_sdl_session PRIVATE X11::X11 ${CMAKE_DL_LIBS})
