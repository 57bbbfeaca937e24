# Hardened, reproducible programs (the release preset and the package):
# Debian's build flags as dpkg-buildflags gives them with every hardening
# feature on (stack protector, _FORTIFY_SOURCE=2, format checks, PIE, RELRO,
# immediate binding), with stack clash protection where Debian 12's
# dpkg-buildflags leaves it out, and the source and build
# folders mapped to fixed names in everything the compiler writes (debug
# information, __FILE__), so that neither the build path nor the build-id
# depends on where the tree is. Optimisation and debug information stay the
# build type's.
option(SYN_DEBIAN_BUILD_FLAGS "Compile and link with Debian's hardening build flags" OFF)
if(NOT SYN_DEBIAN_BUILD_FLAGS)
  return()
endif()

# What dpkg-buildflags gives on Debian 12; used where it is not installed.
set(syn_fallback_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
set(syn_fallback_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
set(syn_fallback_LDFLAGS -Wl,-z,relro -Wl,-z,now)

find_program(SYN_DPKG_BUILDFLAGS dpkg-buildflags)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  if(SYN_DPKG_BUILDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${SYN_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
  else()
    set(flags ${syn_fallback_${kind}})
  endif()
  # The build type chooses optimisation and debug information; the path
  # maps below replace dpkg-buildflags' own map of the current folder.
  list(FILTER flags EXCLUDE REGEX "^(-O[0-9sg]?|-g[0-9]?|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
  set(syn_${kind} ${flags})
endforeach()
if(NOT SYN_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags is not installed: Debian 12's hardening flags are used")
endif()

# (Control flow protection would be in vain: Debian 12's C start-up files
# carry no mark of it, so the linker leaves it off every program.)
if(NOT "-fstack-clash-protection" IN_LIST syn_CXXFLAGS)
  list(APPEND syn_CXXFLAGS -fstack-clash-protection)
endif()
add_compile_options(${syn_CPPFLAGS} ${syn_CXXFLAGS})
add_link_options(${syn_LDFLAGS})
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
# The build folder is mapped after the source folder, which usually holds it:
# the compiler applies the last map that matches.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
