# SPDX-FileCopyrightText: 2026 The Zuvar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Zuvar as a desktop program. Always: the AppStream metainfo that software
# centres read, installed beside the desktop entry and the icon. With
# ZUVAR_PACKAGE (make package): the Debian package, with the icon rendered
# as PNG at the hicolor sizes, the copyright and changelog files Debian
# expects, and run-time dependencies computed by dpkg-shlibdeps.

# The English texts that software centres and apt show; the Czech ones are
# in the metainfo template. Lines stay below 80 characters, as Debian's
# package descriptions need.
set(ZUVAR_SUMMARY "Damped and driven oscillation of a mass on a spring")
set(ZUVAR_DESCRIPTION_1 [[
Zuvar is a teaching program that simulates a mass on a spring with viscous
damping, left to swing by itself or pushed by a sinusoidal force.]])
set(ZUVAR_DESCRIPTION_2 [[
Type the mass, the stiffness, the damping and the initial displacement, for
driven oscillation also the amplitude and the angular frequency of the force,
and press Start: the displacement is plotted against time, one coloured line
per run so that runs can be compared, beside a ball on a spring that moves
with it. A panel shows the formulas of one time step. The program's texts
are Czech.]])
# The day PROJECT_VERSION was released: change it with the version.
set(ZUVAR_RELEASE_DATE 2026-12-15)

configure_file(${PROJECT_SOURCE_DIR}/data/${ZUVAR_APP_ID}.metainfo.xml.in
               ${ZUVAR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZUVAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

option(ZUVAR_PACKAGE "Build the Debian package: PNG icons (rsvg-convert), copyright and changelog, CPack" OFF)
if(NOT ZUVAR_PACKAGE)
  return()
endif()

# Debian's own revision of the package, restarted at 1 for each version.
set(ZUVAR_DEB_REVISION 1)
set(ZUVAR_MAINTAINER "The Zuvar developers <maintainers@users.noreply.c-seed-1a9d6cc1.example>"
    CACHE STRING "Maintainer field of the Debian package and signature of its changelog")
set(deb_version ${PROJECT_VERSION}-${ZUVAR_DEB_REVISION})
set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/package-doc)
file(MAKE_DIRECTORY ${doc_dir})

# The icon as PNG at the usual hicolor sizes, for desktops and software
# centres that do not scale the SVG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${PROJECT_SOURCE_DIR}/data/${ZUVAR_APP_ID}.svg)
set(icon_pngs)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
  set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(OUTPUT ${icon_dir}/${ZUVAR_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size}
            --output=${icon_dir}/${ZUVAR_APP_ID}.png ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Rendering the icon at ${size}x${size}"
    VERBATIM)
  list(APPEND icon_pngs ${icon_dir}/${ZUVAR_APP_ID}.png)
  install(FILES ${icon_dir}/${ZUVAR_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icon_pngs ALL DEPENDS ${icon_pngs})

# changelog.Debian.gz: one entry for this version, compressed the way
# Debian's tools do it (best compression, no name or time stamp inside). Its
# distribution is the release the package is built on, whose libraries
# dpkg-shlibdeps names (bookworm here); later releases install it too, as
# their renamed libraries provide the old names (Debian 13's libqt6core6t64
# provides libqt6core6).
execute_process(COMMAND sh -c ". /etc/os-release && echo \"\${VERSION_CODENAME}\""
                OUTPUT_VARIABLE build_release OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT build_release MATCHES "^[a-z]+$")
  message(FATAL_ERROR "No release codename in /etc/os-release: '${build_release}'")
endif()
execute_process(COMMAND date --utc --rfc-email --date=${ZUVAR_RELEASE_DATE}T12:00:00Z
                OUTPUT_VARIABLE release_date_rfc OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${doc_dir}/changelog.Debian
"zuvar (${deb_version}) ${build_release}; urgency=medium

  * Zuvar ${PROJECT_VERSION} as a Debian package.

 -- ${ZUVAR_MAINTAINER}  ${release_date_rfc}
")
execute_process(COMMAND gzip -9 --no-name --stdout ${doc_dir}/changelog.Debian
                OUTPUT_FILE ${doc_dir}/changelog.Debian.gz
                COMMAND_ERROR_IS_FATAL ANY)

# The manual page, compressed the same way.
configure_file(${PROJECT_SOURCE_DIR}/data/zuvar.1.in ${doc_dir}/zuvar.1 @ONLY)
execute_process(COMMAND gzip -9 --no-name --stdout ${doc_dir}/zuvar.1
                OUTPUT_FILE ${doc_dir}/zuvar.1.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${doc_dir}/zuvar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# copyright in Debian's machine-readable format. The stanzas of the fonts,
# which the binary carries as resources, are taken as they stand from
# .reuse/dep5; OFL-1.1 is not among Debian's common licences, so its whole
# text comes along from LICENSES/.
set(reuse_dep5 ${PROJECT_SOURCE_DIR}/.reuse/dep5)
set(ofl_text ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${reuse_dep5} ${ofl_text})
file(READ ${reuse_dep5} dep5)
string(REGEX MATCHALL "Files: resources/fonts/[^\n]*\n([^\n]+\n)*" font_stanzas "${dep5}")
if(NOT font_stanzas)
  message(FATAL_ERROR "No stanza for resources/fonts/ in ${reuse_dep5}")
endif()
list(JOIN font_stanzas "\n" font_stanzas)

# A licence text as the body of a License paragraph: each line indented by
# one space, empty lines written as " .".
file(READ ${ofl_text} ofl_body)
string(STRIP "${ofl_body}" ofl_body)
string(REPLACE "\n\n" "\n.\n" ofl_body "${ofl_body}")
string(REPLACE "\n\n" "\n.\n" ofl_body "${ofl_body}")
string(REPLACE "\n" "\n " ofl_body "${ofl_body}")

file(WRITE ${doc_dir}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Zuvar
Comment: The fonts are compiled into /usr/bin/zuvar.

Files: *
Copyright: 2026 The Zuvar developers
License: GPL-3+

Files: data/*.metainfo.xml.in
Copyright: 2026 The Zuvar developers
License: CC0-1.0

${font_stanzas}
License: GPL-3+
 This program is free software: you can redistribute it and/or modify
 it under the terms of the GNU General Public License as published by
 the Free Software Foundation, either version 3 of the License, or
 (at your option) any later version.
 .
 This program is distributed in the hope that it will be useful,
 but WITHOUT ANY WARRANTY; without even the implied warranty of
 MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
 GNU General Public License for more details.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in \"/usr/share/common-licenses/GPL-3\".

License: CC0-1.0
 To the extent possible under law, the authors have waived all copyright
 and related or neighboring rights to this file.
 .
 On Debian systems, the complete text of the Creative Commons CC0 1.0
 Universal licence can be found in \"/usr/share/common-licenses/CC0-1.0\".

License: OFL-1.1
 ${ofl_body}
")
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Qt loads some of its parts as plugins at run time, which dpkg-shlibdeps
# cannot see in the binary: the platform plugin of X11 desktops (Wayland
# desktops run it through Xwayland), and the SVG icon engine and image
# format that draw the scalable icon. The package depends on the Debian
# packages that hold these plugins here, unless they hold a library that the
# program links too, which dpkg-shlibdeps lists already (with a version).
# Debian 12's libqt6svg6 holds the SVG plugins; from 6.7.2-5 on (Debian 13)
# they are in qt6-svg-plugins, which libqt6svg6 only recommends: a package
# built on 12 asks for either, so that apt brings qt6-svg-plugins on 13.
set(moved_plugin_packages "libqt6svg6=qt6-svg-plugins | libqt6svg6 (<< 6.7.2-5~)")
function(zuvar_owner_package file out_var)
  execute_process(COMMAND dpkg-query --search ${file}
                  OUTPUT_VARIABLE owner RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT owner MATCHES "^([a-z0-9.+-]+)(:[a-z0-9]+)?: ")
    message(FATAL_ERROR "No Debian package holds ${file}")
  endif()
  set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
set(linked_packages)
foreach(library IN ITEMS Qt6::Core Qt6::Gui Qt6::Widgets)
  get_target_property(library_file ${library} LOCATION)
  zuvar_owner_package(${library_file} package)
  list(APPEND linked_packages ${package})
endforeach()
set(plugin_packages)
foreach(plugin IN ITEMS platforms/libqxcb.so iconengines/libqsvgicon.so imageformats/libqsvg.so)
  zuvar_owner_package(${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin} package)
  list(APPEND plugin_packages ${package})
endforeach()
list(REMOVE_DUPLICATES plugin_packages)
set(plugin_depends ${plugin_packages})
list(REMOVE_ITEM plugin_depends ${linked_packages})
foreach(moved IN LISTS moved_plugin_packages)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${moved}")
  list(TRANSFORM plugin_depends REPLACE "^${CMAKE_MATCH_1}$" "${CMAKE_MATCH_2}")
endforeach()
list(JOIN plugin_packages ", " shown_plugins)
list(JOIN plugin_depends ", " plugin_depends)
if(plugin_depends)
  message(STATUS "Qt plugins of the program come from ${shown_plugins}; "
                 "the package depends on ${plugin_depends} besides what dpkg-shlibdeps finds")
else()
  message(STATUS "Qt plugins of the program come from ${shown_plugins}, "
                 "whose libraries the program links: dpkg-shlibdeps lists them")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zuvar)
set(CPACK_PACKAGE_VENDOR "The Zuvar developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${ZUVAR_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION "${ZUVAR_DESCRIPTION_1}\n\n${ZUVAR_DESCRIPTION_2}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZUVAR_DEB_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZUVAR_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${plugin_depends})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
