# Installing the game the way desktop programs are laid out, and its Debian package.
#
#   cmake --install BUILD --prefix PREFIX     bin/toybox-game, share/toybox/ (the built content),
#                                             the launcher, icons, AppStream metadata, man page
#   cpack -G DEB --config BUILD/CPackConfig.cmake
#
# The sources of what the desktop sees are in assets/desktop/. The version is the newest release
# of the AppStream metadata there, so the two cannot disagree.
include_guard(GLOBAL)
include(GNUInstallDirs)

set(GAME_APP_ID studio.toybox.ToyBox)
# "toybox" alone is already a Debian package (and command) of shell utilities.
set(GAME_PACKAGE toybox-game)
# The engine looks for share/toybox from the binary's folder (assetDirFor, platform/app/folders.cpp).
set(GAME_DATA_DIR ${CMAKE_INSTALL_DATADIR}/toybox)
set(GAME_MAINTAINER "Toy Box Studio <hello@toybox.studio>" CACHE STRING "Maintainer of the Debian package")

set(_desktop_src ${CMAKE_SOURCE_DIR}/assets/desktop)
set(_desktop_out ${CMAKE_BINARY_DIR}/desktop)
set(_metainfo ${_desktop_src}/${GAME_APP_ID}.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_metainfo})

include(${CMAKE_CURRENT_LIST_DIR}/releases.cmake)
game_releases(${_metainfo} ${GAME_PACKAGE} "${GAME_MAINTAINER}" GAME_VERSION _changelog)
# The binary tells the same version (--version); only the file that prints it is rebuilt when
# it changes.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/app/command_line.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS GAME_VERSION="${GAME_VERSION}")
# Rewritten only when it changes, so that its compressed copy is not made again for nothing.
set(_changelog_file ${_desktop_out}/changelog)
if(EXISTS ${_changelog_file})
  file(READ ${_changelog_file} _old_changelog)
endif()
if(NOT _old_changelog STREQUAL _changelog)
  file(WRITE ${_changelog_file} "${_changelog}")
endif()

# The copyright file names the files that carry others' work: the binary, and the clips rendered
# with the FluidR3 sound font (every .notes source; tools/assets.cmake), listed one by one since
# the clips of sox recipes lie beside them.
file(GLOB_RECURSE _notes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.notes)
set(_fluidr3_clips "")
foreach(src IN LISTS _notes)
  get_filename_component(name ${src} NAME_WE)
  list(APPEND _fluidr3_clips "usr/${GAME_DATA_DIR}/fx/${name}.ogg")
endforeach()
list(SORT _fluidr3_clips)
if(NOT _fluidr3_clips)
  message(FATAL_ERROR "no assets/sounds/**/*.notes: the copyright's FluidR3 paragraph would name no file")
endif()
string(REPLACE ";" "\n " GAME_FLUIDR3_FILES "${_fluidr3_clips}")
set(GAME_BINARY_FILE usr/${CMAKE_INSTALL_BINDIR}/${GAME_PACKAGE})
configure_file(${_desktop_src}/copyright ${_desktop_out}/copyright @ONLY)

# Built at build time like the other art: the icon's PNG sizes, and the compressed docs.
find_program(GAME_RSVG_CONVERT rsvg-convert)
find_program(GAME_GZIP gzip)
if(NOT GAME_RSVG_CONVERT OR NOT GAME_GZIP)
  message(FATAL_ERROR "rsvg-convert and gzip are needed for the launcher's icons and the docs (Debian packages librsvg2-bin, gzip; see tools/setup.sh)")
endif()
set(_icon_svg ${_desktop_src}/${GAME_APP_ID}.svg)
set(_desktop_outputs "")
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${_desktop_out}/icons/${size}x${size}/${GAME_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_desktop_out}/icons/${size}x${size}
    COMMAND ${GAME_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${_icon_svg}
    DEPENDS ${_icon_svg}
    COMMENT "Icon ${size}x${size}"
    VERBATIM)
  list(APPEND _desktop_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# -n: no name or time in the header, so the same source makes the same file.
foreach(doc changelog ${GAME_PACKAGE}.6)
  if(doc STREQUAL "changelog")
    set(src ${_desktop_out}/changelog)
  else()
    set(src ${_desktop_src}/${doc})
  endif()
  set(gz ${_desktop_out}/${doc}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${GAME_GZIP} -9nc ${src} > ${gz}
    DEPENDS ${src}
    COMMENT "Compressing ${doc}")
  list(APPEND _desktop_outputs ${gz})
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${_desktop_outputs})

# The binary, under a name of its own. Stripped for the package (cpack, cmake --install --strip):
# a plain file install has no strip of its own.
install(PROGRAMS $<TARGET_FILE:game> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${GAME_PACKAGE})
if(NOT CMAKE_STRIP)
  message(FATAL_ERROR "no strip program found (Debian package binutils)")
endif()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${GAME_PACKAGE}\"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR \"cannot strip ${GAME_PACKAGE}\")
    endif()
  endif()")

# The content, as the build made it (the engine reads it from there).
if(TARGET game_assets)
  install(DIRECTORY ${GAME_ASSET_DIR}/ DESTINATION ${GAME_DATA_DIR})
endif()

install(FILES ${_desktop_src}/${GAME_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_desktop_out}/${GAME_PACKAGE}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_desktop_out}/copyright ${_desktop_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${GAME_PACKAGE})

# The Debian package. Its dependencies come from the libraries the binary links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GAME_PACKAGE})
set(CPACK_PACKAGE_VERSION ${GAME_VERSION})
set(CPACK_PACKAGE_VENDOR "Toy Box Studio")
set(CPACK_PACKAGE_CONTACT ${GAME_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch games for small children")
# The summary above is the first line; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Toy Box is a play box for children from two years old: forty little play\n"
    "activities, ten in each of four rooms (toys, sports, music and shapes,\n"
    "dressing up and vehicles), reached from a bright main menu. Everything\n"
    "answers the moment a finger or the mouse lands on it, with a sound and a\n"
    "movement. There is no score, no clock and nothing to fail. A kiosk mode\n"
    "keeps a child in the game until a grown-up lets it go.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://toybox.studio/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Whatever the umask of the one who builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
