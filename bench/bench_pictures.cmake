# bench_pictures measures our picture decoders against SDL2_image and giflib
# on the same bytes. Only this benchmark links those peers; without them it
# measures ours alone.
find_package(SDL2 CONFIG QUIET)
find_package(SDL2_image CONFIG QUIET)
set(ZANTOR_SDL_IMAGE "")
if(TARGET SDL2_image::SDL2_image)
  set(ZANTOR_SDL_IMAGE SDL2_image::SDL2_image)
else()
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(SDL2_IMAGE IMPORTED_TARGET SDL2_image)
    if(SDL2_IMAGE_FOUND)
      set(ZANTOR_SDL_IMAGE PkgConfig::SDL2_IMAGE)
    endif()
  endif()
endif()
find_library(ZANTOR_GIF_LIBRARY gif)
find_path(ZANTOR_GIF_INCLUDE_DIR gif_lib.h)

if(TARGET SDL2::SDL2 AND ZANTOR_SDL_IMAGE AND ZANTOR_GIF_LIBRARY AND ZANTOR_GIF_INCLUDE_DIR)
  target_link_libraries(${bench_name} PRIVATE SDL2::SDL2 ${ZANTOR_SDL_IMAGE} ${ZANTOR_GIF_LIBRARY})
  target_include_directories(${bench_name} PRIVATE ${ZANTOR_GIF_INCLUDE_DIR})
  target_compile_definitions(${bench_name} PRIVATE ZANTOR_BENCH_PEERS=1)
else()
  message(WARNING "bench_pictures: SDL2_image or giflib not found (libsdl2-image-dev, libgif-dev); "
                  "measuring our decoders alone")
endif()
