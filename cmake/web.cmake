# The browser build: the game on the web backend, compiled to WebAssembly,
# with its page and its data in one folder (build-web/site).
file(GLOB ZANTOR_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/kit/web/*.cpp)
add_library(zantor_kit_web STATIC ${ZANTOR_WEB_SOURCES})
target_link_libraries(zantor_kit_web PUBLIC zantor_kit)
target_link_libraries(zantor PRIVATE zantor_kit_web)
target_compile_definitions(zantor PRIVATE ZANTOR_HAVE_WEB=1)
# The page's upload of a word list as text runs the word tool's own parser
# and checks, linked into the program (the tool itself is not built here).
set(ZANTOR_WORDS_TOOL ${CMAKE_SOURCE_DIR}/tools/zantor-words)
target_sources(zantor PRIVATE ${ZANTOR_WORDS_TOOL}/page_import.cpp ${ZANTOR_WORDS_TOOL}/text_report.cpp
  ${ZANTOR_WORDS_TOOL}/text_form.cpp ${ZANTOR_WORDS_TOOL}/checks.cpp)
target_include_directories(zantor PRIVATE ${CMAKE_SOURCE_DIR}/tools)

set(ZANTOR_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(ZANTOR_WEB_LIBRARY ${CMAKE_SOURCE_DIR}/src/kit/web/web_library.js)
foreach(file PCXLIB2.FGI FONTLIB2.FGI BASIC.WRD ADVCD.WRD)
  if(NOT EXISTS ${ZANTOR_WEB_DATA}/${file})
    message(FATAL_ERROR "${ZANTOR_WEB_DATA}/${file} is missing: build the game's data natively first (make web does)")
  endif()
endforeach()
set_target_properties(zantor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZANTOR_SITE_DIR} SUFFIX ".js")
target_link_options(zantor PRIVATE
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['zw_wait','zw_flush_files']"
  -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','UTF8ToString','HEAPU8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_zantor_words_import','_zantor_words_bytes','_zantor_words_size','_zantor_render_as_shown']"
  -lidbfs.js
  "SHELL:--js-library ${ZANTOR_WEB_LIBRARY}"
  "SHELL:--preload-file ${ZANTOR_WEB_DATA}/PCXLIB2.FGI@/data/PCXLIB2.FGI"
  "SHELL:--preload-file ${ZANTOR_WEB_DATA}/FONTLIB2.FGI@/data/FONTLIB2.FGI"
  "SHELL:--preload-file ${ZANTOR_WEB_DATA}/BASIC.WRD@/data/BASIC.WRD"
  "SHELL:--preload-file ${ZANTOR_WEB_DATA}/ADVCD.WRD@/data/ADVCD.WRD")
set_property(TARGET zantor APPEND PROPERTY LINK_DEPENDS ${ZANTOR_WEB_LIBRARY}
  ${ZANTOR_WEB_DATA}/PCXLIB2.FGI ${ZANTOR_WEB_DATA}/FONTLIB2.FGI)

# The page beside the program.
foreach(page index.html page.js page.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page} ${ZANTOR_SITE_DIR}/${page} COPYONLY)
endforeach()
