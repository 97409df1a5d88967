# SPDX-FileCopyrightText: 2026 The Zuvar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Windows build does differently, in one place; the top level
# includes this before it adds the program and its tests.

# One program that needs nothing beside it: the compiler's own libraries
# linked in, and the main thread's stack of the usual 8 MiB that the
# nesting of runs is measured against (Windows gives 1 MiB otherwise).
add_link_options(-static -Wl,--stack,8388608)

# The program's icon, from the scalable one, and its version resource.
find_program(ZUVAR_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ZUVAR_IMAGEMAGICK convert REQUIRED)
set(ZUVAR_ICON ${CMAKE_BINARY_DIR}/zuvar.ico)
set(icon_pngs)
foreach(size IN ITEMS 16 24 32 48 64 256)
  list(APPEND icon_pngs ${CMAKE_BINARY_DIR}/icon/${size}.png)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon/${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
    COMMAND ${ZUVAR_RSVG_CONVERT} -w ${size} -h ${size}
            -o ${CMAKE_BINARY_DIR}/icon/${size}.png ${PROJECT_SOURCE_DIR}/data/${ZUVAR_APP_ID}.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/data/${ZUVAR_APP_ID}.svg)
endforeach()
add_custom_command(OUTPUT ${ZUVAR_ICON}
  COMMAND ${ZUVAR_IMAGEMAGICK} ${icon_pngs} ${ZUVAR_ICON}
  DEPENDS ${icon_pngs}
  COMMENT "The program's icon for Windows")
configure_file(${CMAKE_CURRENT_LIST_DIR}/zuvar.rc.in ${CMAKE_BINARY_DIR}/zuvar.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/zuvar.rc PROPERTIES OBJECT_DEPENDS ${ZUVAR_ICON})
set(ZUVAR_PROGRAM_SOURCES ${CMAKE_BINARY_DIR}/zuvar.rc)

# The program's target: a GUI program named as Windows users see it.
function(zuvar_windows_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME Zuvar)
endfunction()

# The tests run on the offscreen platform, which a static Qt links only
# where asked: into every program of the folder that uses Qt.
function(zuvar_windows_tests folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND libraries MATCHES "Qt6::|zuvar_(look|plot|spring|formulas|window)")
      qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
  endforeach()
endfunction()
