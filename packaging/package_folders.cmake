# Run by cpack on the staged files before it packs them: every folder is
# rwxr-xr-x, whatever the umask of the build that made the package.
file(GLOB_RECURSE syn_staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(syn_path ${syn_staged})
  if(IS_DIRECTORY "${syn_path}" AND NOT IS_SYMLINK "${syn_path}")
    file(CHMOD "${syn_path}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
