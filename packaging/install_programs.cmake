# Included by the install step (install(CODE) in packaging/CMakeLists.txt):
# puts the programs in the folder the prefix calls for, stripped when the
# install is asked to strip (`cmake --install --strip`, and cpack's packages:
# CPACK_STRIP_FILES), and writes the desktop entry that starts the game from
# there.
#   SYN_PROGRAMS       the built programs
#   SYN_PROGRAM_DIR    their folder below the prefix; empty: games/ under /usr
#                      and /usr/local, where Debian's PATH has it, else bin/
#                      (~/.local/bin is on the player's PATH, ~/.local/games
#                      is on no one's)
#   SYN_DESKTOP_IN     the desktop entry, @SYN_GAME_PROGRAM@ for the game
#   SYN_DESKTOP_DIR    its folder below the prefix
#   SYN_STRIP          the strip program
#   SYN_STAGE_DIR      where the entry is written before it is installed
set(program_dir "${SYN_PROGRAM_DIR}")
if(program_dir STREQUAL "")
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
    set(program_dir games)
  else()
    set(program_dir bin)
  endif()
endif()
set(destination "${CMAKE_INSTALL_PREFIX}/${program_dir}")
file(INSTALL DESTINATION "${destination}" TYPE PROGRAM FILES ${SYN_PROGRAMS})
# A plain install keeps the symbols (a distribution's build strips them
# itself and keeps them apart for debugging); stripped, the programs carry
# neither symbols nor the compiler's notes, as Debian's dh_strip leaves them.
foreach(program ${SYN_PROGRAMS})
  if(NOT CMAKE_INSTALL_DO_STRIP)
    break()
  endif()
  get_filename_component(name "${program}" NAME)
  execute_process(COMMAND "${SYN_STRIP}" --remove-section=.comment --remove-section=.note
                          "$ENV{DESTDIR}${destination}/${name}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${SYN_STRIP} could not strip ${destination}/${name}")
  endif()
endforeach()

# The entry names the game by its full installed path: it starts it whether
# or not the folder is on the desktop session's PATH.
set(SYN_GAME_PROGRAM "${destination}/synonyms")
get_filename_component(desktop_name "${SYN_DESKTOP_IN}" NAME_WLE)
set(desktop_out "${SYN_STAGE_DIR}/${desktop_name}")
configure_file("${SYN_DESKTOP_IN}" "${desktop_out}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${SYN_DESKTOP_DIR}" TYPE FILE
     FILES "${desktop_out}")
