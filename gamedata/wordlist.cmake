# SYN_N_R.LET in the game folder, made from words.txt by synonyms-wordlist.
# The tool checks the list as the game reads it before it writes the file,
# and the made file is checked again; any problem fails the build.
set(SYN_WORDLIST_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/words.txt)
set(SYN_WORDLIST_FILE ${SYN_GAME_DIR}/SYN_N_R.LET)
add_custom_command(
  OUTPUT ${SYN_WORDLIST_FILE}
  COMMAND synonyms-wordlist build ${SYN_WORDLIST_SOURCE} ${SYN_WORDLIST_FILE}
  COMMAND synonyms-wordlist check ${SYN_WORDLIST_FILE}
  DEPENDS synonyms-wordlist ${SYN_WORDLIST_SOURCE}
  COMMENT "Making and checking the word list SYN_N_R.LET"
  VERBATIM)
add_custom_target(wordlist_file DEPENDS ${SYN_WORDLIST_FILE})
add_dependencies(gamedata wordlist_file)

# The library of lists in the game folder's lists/: for every list that
# lists/lists.txt names, NAME.LET made and checked as SYN_N_R.LET is, beside
# its source NAME.txt and the catalogue itself; the classic list's source goes
# there too, as classic.txt, so that the game carries the sources of all its lists.
set(SYN_LISTS_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/lists)
set(SYN_LISTS_DIR ${SYN_GAME_DIR}/lists)
file(MAKE_DIRECTORY ${SYN_LISTS_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SYN_LISTS_SOURCE_DIR}/lists.txt)
file(STRINGS ${SYN_LISTS_SOURCE_DIR}/lists.txt syn_catalogue_lines REGEX "^[a-z0-9-]+ \\*")
set(SYN_LIST_FILES ${SYN_LISTS_DIR}/lists.txt ${SYN_LISTS_DIR}/${SYN_CLASSIC_LIST_NAME}.txt)
add_custom_command(
  OUTPUT ${SYN_LISTS_DIR}/lists.txt ${SYN_LISTS_DIR}/${SYN_CLASSIC_LIST_NAME}.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${SYN_LISTS_SOURCE_DIR}/lists.txt ${SYN_LISTS_DIR}/lists.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${SYN_WORDLIST_SOURCE} ${SYN_LISTS_DIR}/${SYN_CLASSIC_LIST_NAME}.txt
  DEPENDS ${SYN_LISTS_SOURCE_DIR}/lists.txt ${SYN_WORDLIST_SOURCE}
  COMMENT "Copying the catalogue of word lists and the classic list's source"
  VERBATIM)
foreach(line IN LISTS syn_catalogue_lines)
  string(REGEX REPLACE " \\*.*" "" name "${line}")
  if(name STREQUAL SYN_CLASSIC_LIST_NAME)
    continue()
  endif()
  set(source ${SYN_LISTS_SOURCE_DIR}/${name}.txt)
  set(let ${SYN_LISTS_DIR}/${name}.LET)
  add_custom_command(
    OUTPUT ${let} ${SYN_LISTS_DIR}/${name}.txt
    COMMAND synonyms-wordlist build ${source} ${let}
    COMMAND synonyms-wordlist check ${let}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${SYN_LISTS_DIR}/${name}.txt
    DEPENDS synonyms-wordlist ${source}
    COMMENT "Making and checking the word list ${name}.LET"
    VERBATIM)
  list(APPEND SYN_LIST_FILES ${let} ${SYN_LISTS_DIR}/${name}.txt)
endforeach()
# The library checked as a whole, once every list is in place: each list again
# from its source, and the answers one list shares with another (a warning).
set(SYN_LIBRARY_CHECKED ${CMAKE_CURRENT_BINARY_DIR}/word_lists_checked)
add_custom_command(
  OUTPUT ${SYN_LIBRARY_CHECKED}
  COMMAND synonyms-wordlist check-library ${SYN_LISTS_DIR}/lists.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${SYN_LIBRARY_CHECKED}
  DEPENDS synonyms-wordlist ${SYN_LIST_FILES}
  COMMENT "Checking the library of word lists together"
  VERBATIM)
add_custom_target(word_lists DEPENDS ${SYN_LIST_FILES} ${SYN_LIBRARY_CHECKED})
add_dependencies(gamedata word_lists)
