#!/usr/bin/env bash
# Fails, naming each line that differs, when a C++ file of the project is not
# laid out as .clang-format says (scripts/format.sh lays it out).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=cxx_sources.sh
. scripts/cxx_sources.sh
if ! cxx_sources | xargs -d '\n' -P "$(nproc 2>/dev/null || echo 2)" -n 20 \
    clang-format-14 --dry-run --Werror --style=file; then
  echo "check_format: scripts/format.sh lays these files out" >&2
  exit 1
fi
