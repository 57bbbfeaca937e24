# How the test suite compiles: each folder of the suite's files as one
# file (GoogleTest's header is then read once a folder instead of once a
# file: names in a file's anonymous namespace must not clash with those of
# the files beside it), with line tables only, enough for a sanitizer's or
# a debugger's backtrace. Together they take the suite's compile time to
# about two fifths. Files outside the suite's folders compile on their own.
function(syn_test_compile_options target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -g1)
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "^${CMAKE_SOURCE_DIR}/tests/([^/]+)/[^/]+_test\\.cpp$")
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP
                                                                                   ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
