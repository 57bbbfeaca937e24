# Sourced by format.sh and check_format.sh: prints the project's own C++
# files (sources and headers under version control), one a line, relative to
# the source tree's root; outside a git checkout, every *.cpp and *.h of the
# tree but the build folders.
cxx_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- '*.cpp' '*.h'
  else
    find . -path ./build -prune -o -path ./tests/web/node_modules -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort
  fi
}
