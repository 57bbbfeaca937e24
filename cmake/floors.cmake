# The game's floors, bottom first. Each floor is one static library built
# from the sources its folder's CMakeLists.txt lists, linking only the floors
# below it. Its include root holds links to its own folder and to the folders
# below it, and nothing else, so that an include of a floor above fails to
# compile. scripts/check_layers.py checks the same rule over the whole tree.
set(SYN_FLOORS host pc state data wordlists display screens game)

# syn_add_floor(<folder> SOURCES <files>... [LIBRARIES <other libraries>...])
# makes the library syn_<folder>.
function(syn_add_floor floor)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
  list(FIND SYN_FLOORS ${floor} index)
  if(index LESS 0)
    message(FATAL_ERROR "${floor} is not one of the floors ${SYN_FLOORS}")
  endif()
  set(root ${CMAKE_BINARY_DIR}/floors/${floor})
  file(MAKE_DIRECTORY ${root})
  set(below "")
  foreach(i RANGE ${index})
    list(GET SYN_FLOORS ${i} folder)
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    if(i LESS index)
      list(APPEND below syn_${folder})
    endif()
  endforeach()
  add_library(syn_${floor} STATIC ${ARG_SOURCES})
  # Generated sources are not the project's own writing: their warnings stay
  # warnings.
  foreach(source ${ARG_SOURCES})
    if(source IN_LIST SYN_GENERATED_SOURCES)
      set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -Wno-error)
    endif()
  endforeach()
  target_include_directories(syn_${floor} PUBLIC ${root})
  target_link_libraries(syn_${floor} PUBLIC ${below} ${ARG_LIBRARIES} PRIVATE syn_warnings)
endfunction()
