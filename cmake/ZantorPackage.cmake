# The Debian package (make package): CPack over the install rules, so the
# package holds exactly what `make install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zantor)
set(CPACK_PACKAGE_VENDOR "The ZANTOR developers")
set(CPACK_PACKAGE_CONTACT "${ZANTOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "phrase-guessing game from the DOS era")
set(CPACK_PACKAGE_DESCRIPTION "\
Each puzzle of ZANTOR is a phrase shown as a row of underscores: guess its
consonants by key or from a letter grid, buy its vowels, and play a board of
bonus squares for money, turns and free vowels. Hints and score cards keep
track of the best players, and a text-mode editor inside the game makes word
files of your own phrases. The game runs in a sharp, resizable window.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(ZANTOR_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZANTOR_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Speech (off unless turned on) loads libspeechd.so.2 when it starts and
# talks to the speech-dispatcher service; without them the game plays on
# silently, so neither is a dependency.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libspeechd2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "speech-dispatcher")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
