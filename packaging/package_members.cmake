# Run by cpack on each package it has made, before copying it out: the .deb's
# three members (debian-binary, control.tar, data.tar) take their modes in the
# archive from the files cpack wrote them from, which follow the umask of the
# build; they are set to rw-r--r--, as dpkg-deb writes them, so that the
# package is the same under any umask. An ar member's header is 60 bytes: its
# mode at byte 40 (8 octal digits, padded with spaces), its size at byte 48.
foreach(syn_package ${CPACK_PACKAGE_FILES})
  if(NOT syn_package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${syn_package}" syn_package_size)
  file(READ "${syn_package}" syn_magic LIMIT 8)
  if(NOT syn_magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${syn_package} is not an ar archive")
  endif()
  set(syn_offset 8)
  while(syn_offset LESS syn_package_size)
    file(READ "${syn_package}" syn_header OFFSET ${syn_offset} LIMIT 60)
    string(SUBSTRING "${syn_header}" 48 10 syn_member_size)
    string(STRIP "${syn_member_size}" syn_member_size)
    if(NOT syn_member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${syn_package}: no ar member header at byte ${syn_offset}")
    endif()
    math(EXPR syn_mode_at "${syn_offset} + 40")
    execute_process(COMMAND sh -c "printf '100644  ' | dd of=\"$0\" bs=1 seek=\"$1\" conv=notrunc status=none"
                            "${syn_package}" ${syn_mode_at}
                    RESULT_VARIABLE syn_failed)
    if(syn_failed)
      message(FATAL_ERROR "could not set the mode of a member of ${syn_package}")
    endif()
    # Members start at even bytes.
    math(EXPR syn_offset "${syn_offset} + 60 + ${syn_member_size} + ${syn_member_size} % 2")
  endwhile()
endforeach()
