# Installing the game (cmake --install, and the packages CPack makes from that): the program in
# games/, its data in share/games/buzzoff/, and what tells a desktop that the game exists.
include(GNUInstallDirs)
set(BUZZOFF_INSTALL_BINDIR games CACHE STRING "Folder of the installed game, under the prefix")
set(BUZZOFF_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/buzzoff CACHE STRING
  "Folder of the installed game's data, under the prefix")
# The game has no home on the web yet: the page and the desktop id (its reversed domain) stand in
# for it, and change together once it does.
set(BUZZOFF_HOMEPAGE "https://buzzoff.example" CACHE STRING "The game's home page, where docs/pictures are served")
set(BUZZOFF_APP_ID example.buzzoff.buzzoff CACHE STRING "The desktop id: the home page's domain reversed, then the game")
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
find_program(GZIP gzip REQUIRED)

# The installed game is the build tree's program linked once more, with only the way from its own
# folder to its data in it: it names no folder of this tree, and a moved install tree still plays.
file(RELATIVE_PATH data_from_program /${BUZZOFF_INSTALL_BINDIR} /${BUZZOFF_INSTALL_DATADIR})
add_library(buzzoff_values_installed OBJECT ${ENGINE_VALUES_SOURCE})
target_link_libraries(buzzoff_values_installed PRIVATE buzzoff_engine_all)
target_compile_definitions(buzzoff_values_installed PRIVATE BUZZOFF_DATA_FROM_PROGRAM="${data_from_program}")
target_compile_options(buzzoff_values_installed PRIVATE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
add_executable(buzzoff_installed)
target_link_libraries(buzzoff_installed PRIVATE buzzoff_app buzzoff_values_installed
  "$<LINK_LIBRARY:WHOLE_ARCHIVE,buzzoff_core>")
set_target_properties(buzzoff_installed PROPERTIES OUTPUT_NAME buzzoff
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/installed)
install(TARGETS buzzoff_installed RUNTIME DESTINATION ${BUZZOFF_INSTALL_BINDIR})

# The committed data the game reads (not the sources the build turns into art and sound, nor the rule
# tables behind rules.json), with what the build generated beside it in the same folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${BUZZOFF_INSTALL_DATADIR}
  PATTERN README.md EXCLUDE
  PATTERN csv EXCLUDE
  PATTERN audio EXCLUDE
  PATTERN source EXCLUDE
  PATTERN *.svg EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${BUZZOFF_INSTALL_DATADIR})

# Icons from the game's own mark, at the sizes of the hicolor theme, and the mark itself as the
# scalable one.
set(ICON_SOURCE ${CMAKE_SOURCE_DIR}/data/art/ui/Logo_Mark.svg)
set(ICON_OUTPUTS)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/buzzoff.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${ICON_SOURCE}
    DEPENDS ${ICON_SOURCE} VERBATIM)
  list(APPEND ICON_OUTPUTS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
  RENAME buzzoff.svg)

# The manual page and the package's change log, compressed as Debian keeps them (no time stamp, so
# that the same sources give the same package).
set(MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/buzzoff.6.gz)
set(DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "'${GZIP}' -9nc '${PACKAGING_DIR}/buzzoff.6' > '${MAN_PAGE}'"
  DEPENDS ${PACKAGING_DIR}/buzzoff.6 VERBATIM)
add_custom_command(OUTPUT ${DEBIAN_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "'${GZIP}' -9nc '${PACKAGING_DIR}/changelog' > '${DEBIAN_CHANGELOG}'"
  DEPENDS ${PACKAGING_DIR}/changelog VERBATIM)
add_custom_target(desktop_files ALL DEPENDS ${ICON_OUTPUTS} ${MAN_PAGE} ${DEBIAN_CHANGELOG})
install(FILES ${MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DEBIAN_CHANGELOG} ${PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The desktop entry starts the game by its full installed path, which is known only when installing
# (cmake --install --prefix, a package's staging): a game under ~/.local is not on the PATH.
configure_file(${PACKAGING_DIR}/buzzoff.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${BUZZOFF_APP_ID}.metainfo.xml @ONLY
  NEWLINE_STYLE UNIX)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BUZZOFF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
# An archive's tree (installed under "/") is unpacked anywhere, so its entry can only name the command.
install(CODE "
  set(EXEC \"\${CMAKE_INSTALL_PREFIX}/${BUZZOFF_INSTALL_BINDIR}/buzzoff\")
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/?\$\")
    set(EXEC buzzoff)
  endif()
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/applications/${BUZZOFF_APP_ID}.desktop\")
  message(STATUS \"Installing: \${entry}\")
  file(READ \"${PACKAGING_DIR}/buzzoff.desktop.in\" template)
  file(CONFIGURE OUTPUT \"\${entry}\" CONTENT \"\${template}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")")

# Packages: `cpack -G DEB` and `cpack -G TGZ` in a release tree.
set(CPACK_PACKAGE_NAME buzzoff)
set(CPACK_PACKAGE_VENDOR "The Buzz Off developers")
set(CPACK_PACKAGE_CONTACT "The Buzz Off developers <maintainers@users.noreply.c-seed-18ed1d75.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep the mosquitoes off a sleeping person")
set(CPACK_PACKAGE_DESCRIPTION
  "A person sleeps in the middle of the screen. Mosquitoes fly in from the
edges, land, drink and bite. You slap them, and you use items: swatters,
area and screen-wide items, a shield, a vacuum cleaner. Around the battle:
45 story stages with four combinable challenge modes, an endless mode, item
upgrades, a gym, a factory that works over real time, a shop, achievements,
a seven-day sign-in and a handbook of the mosquito kinds you have met.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${BUZZOFF_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
# Staged under DESTDIR, so that the install prefix the desktop entry is written with is the package's.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CPACK_PROJECT_CONFIG_FILE ${PACKAGING_DIR}/CPack_Generators.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from what the program links, and the typeface it draws every text with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-microhei)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
include(CPack)
