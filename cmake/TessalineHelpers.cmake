# Shared build helpers: one static library per source folder, one test
# program per test folder, and a common precompiled header for speed.

set(TL_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <functional> <map> <memory> <string> <utility> <vector>
  <QtCore/QByteArray> <QtCore/QDebug> <QtCore/QHash> <QtCore/QList> <QtCore/QMap>
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>)

# tl_add_library(<name> SOURCES ... PUBLIC_LIBS ... PRIVATE_LIBS ...):
# `src/` is the one include root, so every include names its folder
# ("kernel/model/CFTComponent.h"). PUBLIC_LIBS are the libraries the public
# headers need; everything else links PRIVATE.
function(tl_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${name} PRIVATE ${TL_PCH_HEADERS})
endfunction()

# tl_add_test(<name> [SESSION_BUS] SOURCES ... LIBS ...): one GoogleTest
# program, run by CTest headless (offscreen platform, scale 1). With
# SESSION_BUS it runs on a session bus of its own (dbus-run-session), told
# by TL_PRIVATE_SESSION_BUS=1.
function(tl_add_test name)
  cmake_parse_arguments(ARG "SESSION_BUS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tl_testsupport ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${name} REUSE_FROM tl_testsupport)
  if(ARG_SESSION_BUS)
    add_test(NAME ${name} COMMAND dbus-run-session -- env TL_PRIVATE_SESSION_BUS=1 $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1;TL_SOURCE_DIR=${PROJECT_SOURCE_DIR};TL_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1"
    TIMEOUT 600)
endfunction()

# tl_path_define(<source> <NAME> <value>): a definition that holds a path of
# this checkout or build (an absolute path), given to one source file only
# and compiled without the precompiled header, so that every other file's
# compile stays the same from one clone to the next and hits the cache.
# Call it in the folder that adds the target of the source.
function(tl_path_define source name value)
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS "${name}=\"${value}\"")
  set_property(SOURCE ${source} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
endfunction()
