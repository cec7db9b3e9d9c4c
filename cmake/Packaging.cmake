# Installing the game as a desktop program, and packing that installed tree as a .deb.
#
#   cmake --install build --prefix PREFIX     the program, its content, a desktop entry,
#                                             icons, AppStream metadata and a man page
#   (cd build && cpack -G DEB)                build/klondike_<version>_<arch>.deb
#
# The installed program finds its content from where it lies (../share/klondike/content),
# so the tree may be staged, packed or moved without any setting.
include(GNUInstallDirs)

set(KLONDIKE_APP_ID "io.github.klondike.Klondike")
set(KLONDIKE_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING
  "SPDX licence expression of the game, written into the AppStream metadata")
set(KLONDIKE_HOMEPAGE_URL "https://klondike.github.io" CACHE STRING
  "The game's home page, for the AppStream metadata and the package")
set(KLONDIKE_SCREENSHOT_URL "${KLONDIKE_HOMEPAGE_URL}/screenshots" CACHE STRING
  "Where the pictures of docs/screenshots are published, for the AppStream metadata")
set(KLONDIKE_MAINTAINER "Klondike maintainers <maintainers@klondike.invalid>" CACHE STRING
  "The package's maintainer, name and address")
option(KLONDIKE_INSTALL_STRIP "Strip the installed program of its debugging symbols" ON)

set(KLONDIKE_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
set(KLONDIKE_PACKAGING_SRC "${CMAKE_SOURCE_DIR}/packaging")

# --- icons: the window icon's drawing at the theme's sizes, and as vectors --------------
file(GLOB KLONDIKE_ART_LIBS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/artlib/*.py)
add_custom_command(
  OUTPUT ${KLONDIKE_PACKAGING_OUT}/icons.stamp
  COMMAND ${KLONDIKE_PYTHON} ${KLONDIKE_PACKAGING_SRC}/make_icons.py
          --out ${KLONDIKE_PACKAGING_OUT}/icons --name ${KLONDIKE_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${KLONDIKE_PACKAGING_OUT}/icons.stamp
  DEPENDS ${KLONDIKE_PACKAGING_SRC}/make_icons.py ${KLONDIKE_ART_LIBS}
  COMMENT "Drawing the application icons"
  VERBATIM)

# --- the man page, from the program's own --help -----------------------------------------
find_program(KLONDIKE_HELP2MAN help2man)
set(KLONDIKE_MAN_PAGE "${KLONDIKE_PACKAGING_OUT}/klondike.6.gz")
if(KLONDIKE_HELP2MAN)
  add_custom_command(
    OUTPUT ${KLONDIKE_MAN_PAGE}
    COMMAND ${KLONDIKE_HELP2MAN} --no-info --section=6 "--name=a game of Klondike solitaire"
            --version-string=${PROJECT_VERSION}
            --include=${KLONDIKE_PACKAGING_SRC}/klondike.h2m
            --output=${KLONDIKE_PACKAGING_OUT}/klondike.6 $<TARGET_FILE:klondike>
    # -n: no name or time stamp in the archive, so the page is the same bytes every build.
    COMMAND gzip -9nf ${KLONDIKE_PACKAGING_OUT}/klondike.6
    DEPENDS klondike ${KLONDIKE_PACKAGING_SRC}/klondike.h2m
    COMMENT "Writing the man page"
    VERBATIM)
else()
  message(WARNING "help2man was not found: the man page is not made or installed (install the Debian package help2man)")
endif()

# --- AppStream metadata ---------------------------------------------------------------------
configure_file(${KLONDIKE_PACKAGING_SRC}/${KLONDIKE_APP_ID}.metainfo.xml.in
  ${KLONDIKE_PACKAGING_OUT}/${KLONDIKE_APP_ID}.metainfo.xml @ONLY)

set(KLONDIKE_PACKAGING_OUTPUTS ${KLONDIKE_PACKAGING_OUT}/icons.stamp)
if(KLONDIKE_HELP2MAN)
  list(APPEND KLONDIKE_PACKAGING_OUTPUTS ${KLONDIKE_MAN_PAGE})
endif()
# The sanitizer build installs nothing, so it does not make them.
if(KLONDIKE_SANITIZE)
  add_custom_target(klondike_packaging_files DEPENDS ${KLONDIKE_PACKAGING_OUTPUTS})
else()
  add_custom_target(klondike_packaging_files ALL DEPENDS ${KLONDIKE_PACKAGING_OUTPUTS})
endif()

# --- what is installed ----------------------------------------------------------------------
if(KLONDIKE_INSTALL_STRIP)
  # Read by the install rules below; `cmake --install --strip` and cpack set it too.
  install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
endif()
install(TARGETS klondike RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${KLONDIKE_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/klondike/content)
install(FILES ${KLONDIKE_PACKAGING_SRC}/${KLONDIKE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KLONDIKE_PACKAGING_OUT}/${KLONDIKE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${KLONDIKE_PACKAGING_OUT}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
if(KLONDIKE_HELP2MAN)
  install(FILES ${KLONDIKE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# --- the .deb ---------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME klondike)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Klondike")
set(CPACK_PACKAGE_CONTACT "${KLONDIKE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Klondike solitaire with levels, tasks and themes")
set(CPACK_PACKAGE_DESCRIPTION
  "Deal a game of Klondike solitaire, draw one card or three at a time, and move
the cards by tapping or dragging them. A travel map of 96 levels, props that
help (undo, hint, a wild joker and a magic wand), tasks that pay coins, themes,
statistics and seven languages. Progress is saved on the computer; the game
needs no network.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KLONDIKE_HOMEPAGE_URL}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 4)
# The libraries the program links are worked out by dpkg-shlibdeps from the program
# itself. The fonts are read from fixed paths at run time, which no linker sees: DejaVu
# letters every Latin, Greek and Cyrillic text, Noto CJK the Chinese and Japanese ones.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
include(CPack)
