# The window program's icon (drawn by the host build's picture painter at
# each size and put into one icon file) and its version information, as a
# Windows resource: SYN_WINDOWS_RESOURCES is the compiled resource script.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(syn_icon_dir ${CMAKE_BINARY_DIR}/windows-icon)
set(syn_icon_pngs "")
foreach(size 16 24 32 48 64 256)
  list(APPEND syn_icon_pngs ${syn_icon_dir}/icon-${size}.png)
endforeach()
set(SYN_WINDOWS_ICON ${syn_icon_dir}/synonyms.ico)
set(syn_paint_commands "")
foreach(png ${syn_icon_pngs})
  string(REGEX MATCH "[0-9]+\\.png$" size ${png})
  string(REPLACE ".png" "" size ${size})
  list(APPEND syn_paint_commands COMMAND ${SYN_HOST_DIR}/tools/picture_painter/synonyms-painter --icon ${size} ${png})
endforeach()
add_custom_command(
  OUTPUT ${SYN_WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${syn_icon_dir}
  ${syn_paint_commands}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/packaging/windows/png_to_ico.py ${SYN_WINDOWS_ICON}
          ${syn_icon_pngs}
  DEPENDS syn_host_tools ${CMAKE_SOURCE_DIR}/packaging/windows/png_to_ico.py
  COMMENT "Painting the Windows icon")
add_custom_target(syn_windows_icon DEPENDS ${SYN_WINDOWS_ICON})

set(SYN_WINDOWS_RESOURCES ${CMAKE_BINARY_DIR}/generated/synonyms.rc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/synonyms.rc.in ${SYN_WINDOWS_RESOURCES} @ONLY)
set_source_files_properties(${SYN_WINDOWS_RESOURCES} PROPERTIES OBJECT_DEPENDS ${SYN_WINDOWS_ICON})
