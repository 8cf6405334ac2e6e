#!/usr/bin/env bash
# clang-format over every C++ file; --check fails on any difference.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/own_clone.sh
mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h')
[[ ${#files[@]} -eq 0 ]] && exit 0
if [[ "${1:-}" == "--check" ]]; then
  clang-format --dry-run --Werror "${files[@]}"
  echo "Format check passed."
else
  clang-format -i "${files[@]}"
fi
