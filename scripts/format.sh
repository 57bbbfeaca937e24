#!/usr/bin/env bash
# Reformats the project's own C++ files in place with clang-format-14 and the
# style of .clang-format. scripts/check_format.sh checks without changing.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=cxx_sources.sh
. scripts/cxx_sources.sh
cxx_sources | xargs -d '\n' -P "$(nproc 2>/dev/null || echo 2)" -n 20 clang-format-14 -i --style=file
