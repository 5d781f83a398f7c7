# What `cmake --install` and the Debian package put where, and the icons
# the program draws for them.
include(GNUInstallDirs)

set(WHISKERBY_ICON_SIZES 16 32 48 64 128 256)
set(icon_files "")
foreach(size IN LISTS WHISKERBY_ICON_SIZES)
  list(APPEND icon_files ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${WHISKERBY_PACKAGE_NAME}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          WHISKERBY_CONTENT=${CMAKE_SOURCE_DIR}/content
          $<TARGET_FILE:whiskerby> --write-icons ${CMAKE_BINARY_DIR}/icons
  DEPENDS whiskerby ${CMAKE_SOURCE_DIR}/content/skeletons/cat.json
  COMMENT "Drawing the icons from the cat's art"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icon_files})

# Man pages ship compressed, without a timestamp, so packages are reproducible.
set(man_page ${CMAKE_BINARY_DIR}/man/${WHISKERBY_PACKAGE_NAME}.6.gz)
add_custom_command(
  OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "gzip -9n -c '${CMAKE_SOURCE_DIR}/dist/whiskerby.6' > '${man_page}'"
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/whiskerby.6
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${man_page})

configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND sh -c "gzip -9n -c '${CMAKE_BINARY_DIR}/doc/changelog' > '${changelog}'"
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})

install(TARGETS whiskerby RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${WHISKERBY_PACKAGE_NAME})
install(FILES dist/whiskerby.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${WHISKERBY_PACKAGE_NAME})
install(FILES dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${WHISKERBY_PACKAGE_NAME})

# The Debian package (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${WHISKERBY_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Whiskerby team")
set(CPACK_PACKAGE_CONTACT "Whiskerby team <whiskerby@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: lead every mother cat to her kitten")
set(CPACK_PACKAGE_DESCRIPTION
    "Draw a line from each mother cat to her kitten of the same colour. When every\n"
    "cat has a line, all cats run at once, pick up their kittens and go home.\n"
    "Touching another cat or a hazard loses the level.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: the text font and
# a GL driver for the renderer.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
