# korven_fuzz_target(NAME SOURCE [SOURCES core-file...]): one reader of outside
# text under fuzzing, from its folder in fuzz/ with its seed inputs in corpus/.
#
# In the fuzz build (clang, KORVEN_FUZZ) NAME is the libFuzzer program; the
# listed core files (paths under src/) are compiled into it so that they carry
# the fuzzer's instrumentation and the sanitizers, and it sees the headers of
# their rooms only. In the native test build NAME_corpus_tests links the
# portable halves of those rooms and replays every file of corpus/ through the
# same property checks, under the build's sanitizers, as an ordinary test.
function(korven_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  set(rooms ${ARG_SOURCES})
  list(TRANSFORM rooms REPLACE "/.*" "")
  list(REMOVE_DUPLICATES rooms)
  if(KORVEN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      message(STATUS "${name} needs clang; skipped")
      return()
    endif()
    list(TRANSFORM ARG_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/)
    add_executable(${name} ${source} ${ARG_SOURCES})
    foreach(room IN LISTS rooms)
      korven_room_include_root(${room} ${room} root)
      target_include_directories(${name} PRIVATE ${root})
    endforeach()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
    target_compile_options(${name} PRIVATE
      -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    korven_add_gtest()
    add_executable(${name}_corpus_tests ${source} ${PROJECT_SOURCE_DIR}/fuzz/support/corpus_replay_test.cpp)
    list(TRANSFORM rooms APPEND _core)
    korven_link_rooms(${name}_corpus_tests PRIVATE ${rooms})
    target_link_libraries(${name}_corpus_tests PRIVATE gtest gmock gtest_main)
    target_include_directories(${name}_corpus_tests PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
    target_compile_definitions(${name}_corpus_tests PRIVATE KORVEN_FUZZ_CORPUS="${corpus}")
    korven_test_compile(${name}_corpus_tests core)
    korven_add_test_program(${name}_corpus_tests)
  endif()
endfunction()
