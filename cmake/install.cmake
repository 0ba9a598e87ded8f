# Where an install puts the game, and the files that put it on the desktop:
# the menu entry, the store metadata, the icons and the manual pages.
#
# The plain layout is GNU's (bin/, share/skymenagerie); SKY_GAMES_LAYOUT puts
# the game, skytool and the data where a Debian games package keeps them
# (games/, share/games/skymenagerie). Either way the game looks for its data
# beside its own folder first, so an install moved to another prefix keeps
# working.
include(GNUInstallDirs)

option(SKY_GAMES_LAYOUT "Install the game into games/ and its data into share/games/" OFF)
if(SKY_GAMES_LAYOUT)
  set(SKY_INSTALL_GAMEDIR games)
  set(SKY_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/skymenagerie)
else()
  set(SKY_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR})
  set(SKY_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/skymenagerie)
endif()
# The store's id of the game: reverse-DNS form. The project has no domain of
# its own, so the id sits under the reserved "local" domain, which is no one's.
set(SKY_APPSTREAM_ID "local.skymenagerie.skymenagerie" CACHE STRING "The AppStream component id")
# Screenshots in the store metadata need web addresses; set this to the folder
# that serves docs/screens to list them. Without it the metadata has none.
set(SKY_SCREENSHOT_URL "" CACHE STRING "The https:// folder that serves docs/screens")
# The date of the release PROJECT_VERSION, for the store metadata.
set(SKY_RELEASE_DATE 2026-12-24)

# The share folder the build is configured for: the last place the game looks.
if(IS_ABSOLUTE "${SKY_INSTALL_GAMEDATADIR}")
  set(SKY_INSTALL_FULL_GAMEDATADIR "${SKY_INSTALL_GAMEDATADIR}")
else()
  set(SKY_INSTALL_FULL_GAMEDATADIR "${CMAKE_INSTALL_PREFIX}/${SKY_INSTALL_GAMEDATADIR}")
endif()
target_compile_definitions(skyhost PUBLIC SKY_INSTALL_DATADIR="${SKY_INSTALL_FULL_GAMEDATADIR}")

# ---- the desktop files, made in the build tree ----
set(SKY_DESKTOP_DIR ${CMAKE_BINARY_DIR}/gen/desktop)
set(SKY_ICON_DIR ${CMAKE_BINARY_DIR}/gen/icons)
add_custom_command(
  OUTPUT ${SKY_ICON_DIR}/hicolor/256x256/apps/skymenagerie.png
  COMMAND mkdata --icons ${SKY_ICON_DIR} --assets ${CMAKE_SOURCE_DIR}/assets
  DEPENDS mkdata ${CMAKE_SOURCE_DIR}/assets/icon.txt
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${SKY_ICON_DIR}/hicolor/256x256/apps/skymenagerie.png)

configure_file(${CMAKE_SOURCE_DIR}/packaging/skymenagerie.desktop ${SKY_DESKTOP_DIR}/skymenagerie.desktop COPYONLY)

set(SKY_SCREENSHOTS "")
if(SKY_SCREENSHOT_URL)
  set(_shots
    "main-menu.png|The airfield: the main menu"
    "flight-dogfight.png|A dogfight with the red triplane and an escort"
    "headquarters.png|Headquarters: choosing the ace to fly against"
    "flight-pig-pen.png|Through the pig pen, straw flying"
    "debrief-accomplished-parade.png|Mission accomplished: the parade"
    "award-ceremony.png|The medal ceremony")
  set(_type " type=\"default\"")
  string(APPEND SKY_SCREENSHOTS "  <screenshots>\n")
  foreach(shot ${_shots})
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 file)
    list(GET shot 1 caption)
    string(APPEND SKY_SCREENSHOTS "    <screenshot${_type}>\n      <caption>${caption}</caption>\n"
                                  "      <image type=\"source\" width=\"320\" height=\"200\">${SKY_SCREENSHOT_URL}/${file}</image>\n"
                                  "    </screenshot>\n")
    set(_type "")
  endforeach()
  string(APPEND SKY_SCREENSHOTS "  </screenshots>\n")
endif()
set(SKY_METAINFO ${SKY_DESKTOP_DIR}/${SKY_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/skymenagerie.metainfo.xml.in ${SKY_METAINFO} @ONLY)

# The manual pages go in compressed, as man-db and Debian expect them.
set(SKY_MAN_OUT)
foreach(page skymenagerie.6 skytool.1)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${page} ${SKY_DESKTOP_DIR}/${page} @ONLY)
  add_custom_command(
    OUTPUT ${SKY_DESKTOP_DIR}/${page}.gz
    COMMAND gzip -9 -n -f -k ${SKY_DESKTOP_DIR}/${page}
    DEPENDS ${SKY_DESKTOP_DIR}/${page}
    VERBATIM)
  list(APPEND SKY_MAN_OUT ${SKY_DESKTOP_DIR}/${page}.gz)
endforeach()
add_custom_target(manpages ALL DEPENDS ${SKY_MAN_OUT})

# ---- install rules ----
install(TARGETS skymenagerie RUNTIME DESTINATION ${SKY_INSTALL_GAMEDIR})
if(TARGET skytool)
  install(TARGETS skytool RUNTIME DESTINATION ${SKY_INSTALL_GAMEDIR})
endif()
install(DIRECTORY ${SKY_DATA_DIR}/ DESTINATION ${SKY_INSTALL_GAMEDATADIR})
install(FILES ${SKY_DESKTOP_DIR}/skymenagerie.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SKY_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${SKY_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${SKY_DESKTOP_DIR}/skymenagerie.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${SKY_DESKTOP_DIR}/skytool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Who holds what, and under which licence, in Debian's machine-readable form.
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- tests of the install, the package and the set-up (not of sanitized builds) ----
if(SKY_TESTS AND NOT SKY_SANITIZE)
  add_test(NAME install_prefix
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
  add_test(NAME debian_package
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/deb_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  add_test(NAME debian_package_lintian
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/lintian_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(install_prefix debian_package debian_package_lintian PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
  set_tests_properties(debian_package_lintian PROPERTIES SKIP_RETURN_CODE 77)
  # What the set-up script installs, for the game and for the tests.
  add_test(NAME setup_packages COMMAND ${CMAKE_SOURCE_DIR}/tests/install/deps_test.sh ${CMAKE_SOURCE_DIR})
endif()
