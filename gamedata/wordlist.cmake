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
