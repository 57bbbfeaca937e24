# In a cross build (the browser build) the generators must run on the build
# machine: this same source tree is built a second time, natively, as an
# external project in ${CMAKE_BINARY_DIR}/host, with only the generators and
# the game folder as targets. Its outputs are made once and taken from there:
#   SYN_GENERATED_SOURCES  the stroked font image, compiled into the core
#   SYN_GAME_DIR           the word list and the four pictures
# SYN_HOST_BUILD names a native build of the same tree made before (the test
# command's optimised build): its outputs are taken as they are, and nothing
# is built twice.
include(ExternalProject)

set(SYN_HOST_BUILD "" CACHE PATH "A native build of this tree whose generated outputs to take (built)")
if(SYN_HOST_BUILD)
  set(SYN_HOST_DIR ${SYN_HOST_BUILD})
else()
  set(SYN_HOST_DIR ${CMAKE_BINARY_DIR}/host)
endif()
set(SYN_HOST_FONT_SOURCE ${SYN_HOST_DIR}/generated/triplex_font_image.cpp)
set(SYN_GAME_DIR ${SYN_HOST_DIR}/game)
set(SYN_GAME_FILES ${SYN_GAME_DIR}/SYN_N_R.LET ${SYN_GAME_DIR}/Help.Pic ${SYN_GAME_DIR}/Work3.Pic
                   ${SYN_GAME_DIR}/Zag.Pic ${SYN_GAME_DIR}/Zast.Pic)

if(SYN_HOST_BUILD)
  foreach(file ${SYN_HOST_FONT_SOURCE} ${SYN_GAME_FILES})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "SYN_HOST_BUILD: ${file} is missing (build ${SYN_HOST_BUILD} first)")
    endif()
  endforeach()
  add_custom_target(syn_host_tools)  # made already
  set(SYN_GENERATED_SOURCES ${SYN_HOST_FONT_SOURCE})
  set(SYN_GENERATED_DEPENDS syn_host_tools)
  return()
endif()

# The host build must not inherit the cross compiler: it picks the build
# machine's own (or SYN_HOST_CXX when given).
set(SYN_HOST_CXX "" CACHE STRING "C++ compiler of the build machine for the generators")
set(syn_host_args -DCMAKE_BUILD_TYPE=Release -DSYN_BUILD_TESTS=OFF -DSYN_BUILD_SDL=OFF
                  -DSYN_BUILD_BENCHMARKS=OFF -DSYN_BUILD_FUZZERS=OFF)
if(SYN_HOST_CXX)
  list(APPEND syn_host_args -DCMAKE_CXX_COMPILER=${SYN_HOST_CXX})
endif()

# The Windows build's tests compare the game under wine with the build
# machine's own replay of it (${SYN_HOST_DIR}/synonyms-replay).
set(syn_host_targets syn_triplex_font gamedata)
if(WIN32)
  list(APPEND syn_host_targets synonyms-replay)
endif()

ExternalProject_Add(syn_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${SYN_HOST_DIR}
  CMAKE_COMMAND ${CMAKE_COMMAND} -E env --unset=CXX --unset=CC --unset=EMMAKEN_JUST_CONFIGURE
                ${CMAKE_COMMAND}
  CMAKE_ARGS ${syn_host_args}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${SYN_HOST_DIR} --parallel 4 --target ${syn_host_targets}
  BUILD_ALWAYS TRUE  # its own build decides what is out of date
  BUILD_BYPRODUCTS ${SYN_HOST_FONT_SOURCE} ${SYN_GAME_FILES}
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD TRUE)

set(SYN_GENERATED_SOURCES ${SYN_HOST_FONT_SOURCE})
set_source_files_properties(${SYN_HOST_FONT_SOURCE} PROPERTIES GENERATED TRUE)
set(SYN_GENERATED_DEPENDS syn_host_tools)
