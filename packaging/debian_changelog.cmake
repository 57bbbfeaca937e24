# cmake -DIN=CHANGELOG.md -DOUT=changelog -DPACKAGE=NAME -DMAINTAINER="Name <address>"
#       [-DREVISION=N] -P debian_changelog.cmake
# Writes the project's change log in Debian's changelog form: each release's
# heading "## VERSION (YYYY-MM-DD)" becomes an entry of that version, its
# "- " items become "  * " items, wrapped to 80 columns, signed with the
# maintainer and the release day (midnight UTC), so the file depends on
# nothing but its input. With REVISION (a Debian source package's change
# log, packaging/debian_folder.cmake), each version is VERSION-REVISION.
foreach(input IN ITEMS IN PACKAGE MAINTAINER OUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "debian_changelog.cmake: ${input} is not given")
  endif()
endforeach()

# Read as a list of lines; a semicolon (CMake's list separator) is carried
# as a control character until the end.
string(ASCII 31 semicolon)
file(READ ${IN} content)
string(REPLACE ";" "${semicolon}" content "${content}")
string(REPLACE "\n" ";" lines "${content}")
set(text "")
set(version "")
set(item "")
set(revision "")
if(DEFINED REVISION AND NOT REVISION STREQUAL "")
  set(revision "-${REVISION}")
endif()

# Day of the week (RFC 2822 form) of a Gregorian date, by Sakamoto's method.
function(syn_week_day year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR wday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${wday} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Appends the item being read, wrapped: "  * " then lines of "    ".
macro(syn_flush_item)
  if(NOT item STREQUAL "")
    string(REGEX REPLACE "[ ]+" ";" words "${item}")
    set(wrapped "  *")
    set(words_on_line 0)
    foreach(word ${words})
      string(LENGTH "${wrapped} ${word}" length)
      if(length GREATER 80 AND words_on_line GREATER 0)
        string(APPEND text "${wrapped}\n")
        set(wrapped "   ")
        set(words_on_line 0)
      endif()
      string(APPEND wrapped " ${word}")
      math(EXPR words_on_line "${words_on_line} + 1")
    endforeach()
    string(APPEND text "${wrapped}\n")
    set(item "")
  endif()
endmacro()

macro(syn_close_entry)
  syn_flush_item()
  if(NOT version STREQUAL "")
    string(APPEND text "\n -- ${MAINTAINER}  ${signed}\n\n")
  endif()
endmacro()

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    set(heading ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
    syn_close_entry()  # matches again: the heading's parts are kept first
    list(GET heading 0 version)
    list(GET heading 1 year)
    list(GET heading 2 month_text)
    list(GET heading 3 day_text)
    math(EXPR month "${month_text}")  # without a leading zero
    math(EXPR day "${day_text}")
    syn_week_day(${year} ${month} ${day} wday)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    set(signed "${wday}, ${day_text} ${month_name} ${year} 00:00:00 +0000")
    string(APPEND text "${PACKAGE} (${version}${revision}) unstable; urgency=medium\n\n")
  elseif(line MATCHES "^## ")
    message(FATAL_ERROR "${IN}: a release heading is \"## VERSION (YYYY-MM-DD)\", not \"${line}\"")
  elseif(version STREQUAL "")
    # The file's own heading and introduction.
  elseif(line MATCHES "^- (.*)$")
    set(first "${CMAKE_MATCH_1}")
    syn_flush_item()
    set(item "${first}")
  elseif(line MATCHES "^ +(.*)$")
    string(APPEND item " ${CMAKE_MATCH_1}")
  endif()
endforeach()
syn_close_entry()
if(version STREQUAL "")
  message(FATAL_ERROR "${IN}: no release heading \"## VERSION (YYYY-MM-DD)\"")
endif()
string(REPLACE "${semicolon}" ";" text "${text}")
string(REGEX REPLACE "\n\n$" "\n" text "${text}")  # no empty line after the last entry
file(WRITE ${OUT} "${text}")
