# The warnings of the project's own code: every target of the project links
# syn_warnings (privately). With SYN_WARNINGS_AS_ERRORS (the release and
# sanitize presets set it) they fail the build; generated sources are left out of that
# (cmake/floors.cmake), and third-party headers come in as system headers.
option(SYN_WARNINGS_AS_ERRORS "Treat warnings of the project's own code as errors" OFF)
add_library(syn_warnings INTERFACE)
target_compile_options(syn_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                       -Wno-sign-conversion)
if(SYN_WARNINGS_AS_ERRORS)
  target_compile_options(syn_warnings INTERFACE -Werror)
endif()
