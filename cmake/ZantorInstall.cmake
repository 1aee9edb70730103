# What an install puts where (the layout a Linux distribution gives a game):
#   bin/zantor, bin/zantor-words           the programs
#   share/zantor/                          the libraries and the first word files
#   share/applications/, share/metainfo/   the desktop entry and AppStream data
#   share/icons/hicolor/NxN/apps/          the icons
#   share/man/man6/zantor.6.gz, man1/...   the manual pages
#   share/doc/zantor/                      copyright, changelog, README.md, NOT-BUGS.md
#
# A program players get is installed, with its manual page, by one line:
#   zantor_install_program(<target> MANUAL <page file>)
# The package (make package) takes whatever is installed.

find_program(ZANTOR_GZIP gzip)

# A manual page, section from its name (zantor.6, zantor-words.1),
# compressed without a time stamp (so the build is reproducible) where gzip
# is found. `page` may be a source file or a file configured in the build.
function(zantor_install_manual page)
  get_filename_component(name ${page} NAME)
  string(REGEX MATCH "[1-9]$" section ${name})
  if(NOT section)
    message(FATAL_ERROR "zantor_install_manual: ${page} has no section number")
  endif()
  if(ZANTOR_GZIP)
    set(packed ${CMAKE_BINARY_DIR}/man/${name}.gz)
    add_custom_command(OUTPUT ${packed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${ZANTOR_GZIP} -9nc ${page} > ${packed}
      DEPENDS ${page}
      COMMENT "Compressing the manual page ${name}")
    add_custom_target(manual_${name} ALL DEPENDS ${packed})
    install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  else()
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endif()
endfunction()

function(zantor_install_program target)
  cmake_parse_arguments(ARG "" "MANUAL" "" ${ARGN})
  install(TARGETS ${target} RUNTIME DESTINATION ${ZANTOR_INSTALL_BINDIR})
  if(ARG_MANUAL)
    zantor_install_manual(${ARG_MANUAL})
  endif()
endfunction()
