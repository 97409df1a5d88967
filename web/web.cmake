# SPDX-FileCopyrightText: 2026 The Zuvar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the browser's build does differently, in one place; the top level
# includes this before it adds the model.

# Failures are C++ exceptions, caught by emscripten's own handling. The one
# stack is what the nesting of runs is measured against (half of it at 16 KiB
# a run): 4 MiB, 128 runs. The browser keeps the frames of the code in a call
# stack of its own besides, of about 1 MiB in Chromium, which runs out at
# about 250 runs nested; with the usual 8 MiB, 256 runs would be allowed, and
# the page would die before the program could refuse the next.
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/std_bit_cast.h")
add_link_options(-fexceptions "SHELL:-s STACK_SIZE=4194304")

# Code that never hands the browser its turn, and so never needs asyncify's
# instrumentation, which would make it a third larger and slower: the
# libraries Qt and the model bring, and Qt's drawing and text. Event
# delivery, the event loops, the widgets' handlers and everything that may
# call them must not be here.
set(ZUVAR_NEVER_YIELDS
  # FreeType, HarfBuzz, PCRE2, libpng and zlib as Qt brings them; MPFR, GMP
  FT_* ft_* af_* tt_* cff_* ps_* pfr_* t1_* T1_* psh_* sfnt_* qt_ft_*
  hb_* OT::* AAT::* CFF::* pcre2_* _pcre2_* png_* z_* mpfr_* __gmp* mpn_*
  # Qt's raster drawing
  qt_*blend* qt_*blit* qt_rectfill* qt_span_fill* qt_memfill* qt_memrotate* qt_fetch* qt_scale_image*
  qt_transform_image* qt_qimageScale* qt_gradient* qt_draw_tile* qt_curves_for_arc*
  QPainter::* QPaintEngineEx::* QRasterPaintEngine::* QRasterPaintEngineState::* QRasterizer::*
  QSpanData::* QOutlineMapper::* QStroker* QDashStroker::* QCosmeticStroker::* QPainterPath::*
  QTransform::* QRegion::* QPolygon* QBezier::* QImage::* QPixmap::* QBrush::* QPen::* QColor::*
  QGradient*
  # text: its layout, fonts and strings
  QTextEngine::* QTextLayout::* QFontEngine* QFreetypeFace::* QFont::* QFontMetrics* QUnicodeTables::*
  QUtf8::* QLocaleData::* QString::* QStringView::* QByteArray::*)
# One pattern a line, as emscripten reads a list from a file.
list(JOIN ZUVAR_NEVER_YIELDS "\n" never_yields)
file(WRITE ${CMAKE_BINARY_DIR}/never-yields.txt "${never_yields}\n")

# The program's target: it tells the page what its message boxes say and
# gives the boxes Qt frames its icon, drawn here from the program's; a
# run's loop suspends itself to give the browser its turn (asyncify), with
# room for the deepest nesting of runs and failure boxes the stack allows.
# Qt links its programs with a stack of its own size, which would come after
# the program's and win, and with faces of its own, which the program,
# drawing in its own, has no use for.
find_program(ZUVAR_RSVG_CONVERT rsvg-convert REQUIRED)
function(zuvar_web_program target)
  get_target_property(options Qt6::Platform INTERFACE_LINK_OPTIONS)
  list(FILTER options EXCLUDE REGEX "STACK_SIZE")
  set_target_properties(Qt6::Platform PROPERTIES INTERFACE_LINK_OPTIONS "${options}")
  set_target_properties(Qt6::QWasmIntegrationPlugin_resources_1 PROPERTIES IMPORTED_OBJECTS_RELEASE "")
  # The name by which the page's loader starts the program.
  set_target_properties(${target} PROPERTIES QT_WASM_EXPORT_NAME createQtAppInstance)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/web/page_announcements.cpp
                                   ${PROJECT_SOURCE_DIR}/web/page_window_icon.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/web)
  set(icon ${PROJECT_SOURCE_DIR}/data/io.github.zuvar.zuvar.svg)
  set(icons)
  foreach(size IN ITEMS 10 20 30)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/${target}-icon/zuvar-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${ZUVAR_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon}
      DEPENDS ${icon})
    list(APPEND icons ${png})
  endforeach()
  qt_add_resources(${target} program_icon PREFIX /icon BASE ${CMAKE_CURRENT_BINARY_DIR}/${target}-icon
                   FILES ${icons})
  target_link_options(${target} PRIVATE "SHELL:-s ASYNCIFY=1" "SHELL:-s ASYNCIFY_STACK_SIZE=1048576"
                                        "SHELL:-s ASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/never-yields.txt"
                                        "SHELL:-s DISABLE_EXCEPTION_CATCHING=0")
endfunction()

# The model's tests run under node, reading the machine's files: each program
# in one file, since this emscripten's node support cannot read a .wasm
# beside it.
function(zuvar_web_node_tests folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE "SHELL:-s SINGLE_FILE=1" "SHELL:-s ENVIRONMENT=node"
                                            "SHELL:-s NODERAWFS=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1")
    endif()
  endforeach()
endfunction()
