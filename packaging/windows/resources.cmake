# The Windows programs' resources: the icon (drawn by the host build's
# picture painter at each size and put into one icon file), the version
# information and the application manifest (packaging/windows/
# synonyms.manifest.in: per-monitor DPI awareness), compiled by windres.
# syn_windows_resources(TARGET DESCRIPTION) gives a program all three.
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

set(SYN_WINDOWS_MANIFEST ${CMAKE_BINARY_DIR}/generated/synonyms.manifest)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/synonyms.manifest.in ${SYN_WINDOWS_MANIFEST} @ONLY)

function(syn_windows_resources target description)
  set(SYN_RC_PROGRAM ${target})
  set(SYN_RC_DESCRIPTION ${description})
  set(script ${CMAKE_BINARY_DIR}/generated/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/synonyms.rc.in ${script} @ONLY)
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${SYN_WINDOWS_ICON};${SYN_WINDOWS_MANIFEST}")
  target_sources(${target} PRIVATE ${script})
  add_dependencies(${target} syn_windows_icon)
endfunction()
