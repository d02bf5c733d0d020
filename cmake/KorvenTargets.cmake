# Helpers shared by every subsystem's CMakeLists.

# GoogleTest is built from the distribution's sources in both builds, so the
# native tests carry the sanitizers and the Windows tests are cross-compiled.
function(korven_add_gtest)
  if(TARGET gtest)
    return()
  endif()
  find_path(KORVEN_GTEST_SOURCE_DIR CMakeLists.txt
    PATHS /usr/src/googletest /usr/src/gtest
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KORVEN_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(KORVEN_SANITIZE AND NOT WIN32)
    foreach(library gtest gtest_main gmock gmock_main)
      target_compile_options(${library} PRIVATE -fno-sanitize=null,alignment,vptr)
    endforeach()
  endif()
endfunction()

# How a test program's own files are compiled. In the Windows build they
# share a precompiled header built once for all of them (GoogleTest's headers
# for the portable tests, "core"; with the Windows headers for the Win32
# tests, "win32") and are compiled with -O1: the code they test keeps the
# program's optimisation. In the sanitized native build they skip UBSan's
# null, alignment and vptr checks, which cost half the build time of a test
# file; the code they test keeps every check.
function(korven_test_compile name kind)
  if(NOT WIN32)
    if(KORVEN_SANITIZE)
      target_compile_options(${name} PRIVATE -fno-sanitize=null,alignment,vptr)
    endif()
    return()
  endif()
  set(pch korven_${kind}_test_pch)
  if(NOT TARGET ${pch})
    add_library(${pch} STATIC ${PROJECT_SOURCE_DIR}/tests/pch/${kind}_test_pch.cpp)
    target_link_libraries(${pch} PRIVATE gtest gmock)
    target_compile_options(${pch} PRIVATE -O1)
    target_precompile_headers(${pch} PRIVATE ${PROJECT_SOURCE_DIR}/tests/pch/${kind}_test_pch.h)
  endif()
  target_compile_options(${name} PRIVATE -O1)
  target_precompile_headers(${name} REUSE_FROM ${pch})
endfunction()

# Each test program is one CTest test: one process runs all its cases (a
# process start costs much under the sanitizers and under Wine); its output
# names every failing case.
function(korven_add_test_program name)
  cmake_parse_arguments(ARG "SERIAL" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  # A Windows program that must not share its desktop runs in a Wine prefix
  # of its own (see cmake/wine-run.sh.in), side by side with the others.
  if(ARG_SERIAL AND WIN32)
    list(APPEND ARG_ENVIRONMENT "KORVEN_OWN_PREFIX=${name}")
  elseif(ARG_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# korven_native_test(NAME src... [USES library...]): a portable-core test, run
# on the build host. USES names the room libraries it tests, without their
# "korven_" prefix (see KorvenRooms.cmake).
function(korven_native_test name)
  if(WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  korven_add_gtest()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  korven_link_rooms(${name} PRIVATE ${ARG_USES})
  target_link_libraries(${name} PRIVATE gtest gmock gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  korven_test_compile(${name} core)
  korven_add_test_program(${name} ENVIRONMENT "KORVEN_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# korven_core_test(NAME src... [USES library...]): a portable-core test built
# and run natively and, cross-compiled, under Wine too (the same code must
# behave the same).
function(korven_core_test name)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  korven_add_gtest()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  korven_link_rooms(${name} PRIVATE ${ARG_USES})
  target_link_libraries(${name} PRIVATE gtest gmock gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  korven_test_compile(${name} core)
  korven_add_test_program(${name})
endfunction()

# korven_win32_test(NAME src... [SERIAL] [NEEDS target...] [USES library...]):
# a Win32 test, run under Wine, linking the room libraries USES names. The
# NEEDS programs are built first; every Windows program lands in bin/, so a
# test finds them beside itself. SERIAL tests get a Wine prefix, and so a
# desktop, of their own: they start real peers that broadcast to every
# top-level window, or hold the keyboard focus and the clipboard.
function(korven_win32_test name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "SERIAL" "" "NEEDS;USES" ${ARGN})
  korven_add_gtest()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS} ${KORVEN_RESOURCES})
  korven_link_rooms(${name} PRIVATE ${ARG_USES})
  target_link_libraries(${name} PRIVATE korven_test_support gtest gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  korven_test_compile(${name} win32)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(ARG_NEEDS)
    add_dependencies(${name} ${ARG_NEEDS})
  endif()
  if(ARG_SERIAL)
    korven_add_test_program(${name} SERIAL)
  else()
    korven_add_test_program(${name})
  endif()
endfunction()
