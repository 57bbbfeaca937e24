# The game's four pictures, drawn by synonyms-painter with the game's own
# graphics library and written into the game folder.
set(SYN_PICTURES ${SYN_GAME_DIR}/Help.Pic ${SYN_GAME_DIR}/Work3.Pic ${SYN_GAME_DIR}/Zag.Pic
                 ${SYN_GAME_DIR}/Zast.Pic)
add_custom_command(
  OUTPUT ${SYN_PICTURES}
  COMMAND synonyms-painter ${SYN_GAME_DIR}
  DEPENDS synonyms-painter
  COMMENT "Painting the game's pictures"
  VERBATIM)
add_custom_target(syn_pictures DEPENDS ${SYN_PICTURES})
add_dependencies(gamedata syn_pictures)
