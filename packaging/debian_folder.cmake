# cmake -DOUT=TREE/debian [-DREVISION=N] -P packaging/debian_folder.cmake
# Makes a Debian source package's debian/ folder from packaging/debian: its
# files as they are, the *.in ones with the project's home page written in
# (SYN_HOMEPAGE_URL, packaging/CMakeLists.txt), and two made from their one
# place each: changelog from CHANGELOG.md (debian_changelog.cmake), each
# version VERSION-REVISION (default 1), signed by control's Maintainer; and
# copyright from packaging/copyright without its paragraphs for files of the
# build tree (build/...), which a source package does not hold.
cmake_minimum_required(VERSION 3.22)
if(NOT DEFINED OUT)
  message(FATAL_ERROR "debian_folder.cmake: OUT is not given")
endif()
if(NOT DEFINED REVISION)
  set(REVISION 1)
endif()
get_filename_component(top "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(in "${CMAKE_CURRENT_LIST_DIR}/debian")

file(READ "${CMAKE_CURRENT_LIST_DIR}/CMakeLists.txt" packaging)
if(NOT packaging MATCHES "set\\(SYN_HOMEPAGE_URL \"([^\"]+)\"")
  message(FATAL_ERROR "debian_folder.cmake: packaging/CMakeLists.txt sets no SYN_HOMEPAGE_URL")
endif()
set(SYN_HOMEPAGE_URL "${CMAKE_MATCH_1}")

file(REMOVE_RECURSE "${OUT}")
file(GLOB_RECURSE files RELATIVE "${in}" "${in}/*")
foreach(file ${files})
  get_filename_component(dir "${OUT}/${file}" DIRECTORY)
  if(file MATCHES "^(.*)\\.in$")
    # Only the home page is filled in: uscan's own @...@ words stay.
    set(name "${CMAKE_MATCH_1}")
    file(READ "${in}/${file}" text)
    string(REPLACE "@SYN_HOMEPAGE_URL@" "${SYN_HOMEPAGE_URL}" text "${text}")
    file(WRITE "${OUT}/${name}" "${text}")
  else()
    file(COPY "${in}/${file}" DESTINATION "${dir}" USE_SOURCE_PERMISSIONS)
  endif()
endforeach()

file(STRINGS "${in}/control" maintainer REGEX "^Maintainer: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Maintainer: *" "" maintainer "${maintainer}")
execute_process(COMMAND "${CMAKE_COMMAND}" -DIN=${top}/CHANGELOG.md -DOUT=${OUT}/changelog -DPACKAGE=synonyms
                        "-DMAINTAINER=${maintainer}" -DREVISION=${REVISION}
                        -P "${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "debian_folder.cmake: the change log could not be made")
endif()

# The copyright file's paragraphs are separated by empty lines.
file(READ "${CMAKE_CURRENT_LIST_DIR}/copyright" copyright)
string(ASCII 31 semicolon)
string(REPLACE ";" "${semicolon}" copyright "${copyright}")
string(REGEX REPLACE "\n\n+" ";" paragraphs "${copyright}")
set(kept "")
foreach(paragraph ${paragraphs})
  if(NOT paragraph MATCHES "^Files: build/")
    string(REGEX REPLACE "\n$" "" paragraph "${paragraph}")
    list(APPEND kept "${paragraph}")
  endif()
endforeach()
list(JOIN kept "\n\n" copyright)
string(REPLACE "${semicolon}" ";" copyright "${copyright}")
file(WRITE "${OUT}/copyright" "${copyright}\n")
