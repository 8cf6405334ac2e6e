#!/usr/bin/env bash
# Each program's --help against its manual page, both ways: every long option
# --help lists is an item of the page's OPTIONS, every long option the page
# describes there is in --help, and each choice of a usage line's A|B is
# named in the page.
# Usage: manpage_options_test.sh PROGRAM PAGE [PROGRAM PAGE]...
set -euo pipefail
command -v man >/dev/null || { echo "skipped: man missing"; exit 77; }

failed=0
complain() {
  echo "$1" >&2
  failed=1
}

while [[ $# -ge 2 ]]; do
  program=$1 page=$2
  shift 2
  name=$(basename "$page")
  help=$("$program" --help)
  # Wide enough that no item or option is broken across lines.
  # man drops the bold and underlining when writing into a pipe.
  text=$(MANWIDTH=400 man -l "$page" 2>/dev/null)
  # The option lines of --help start with two blanks and the option.
  mapfile -t listed < <(grep -oE '^  +--[a-z][a-z-]*' <<<"$help" | tr -d ' ' | sort -u)
  # The page's items are its OPTIONS lines indented by seven blanks.
  mapfile -t described < <(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$text" |
    grep -E '^       [^ ]' | grep -oE '(^|[ ,])--[a-z][a-z-]*' | tr -d ' ,' | sort -u)
  [[ ${#listed[@]} -gt 0 ]] || complain "$program --help lists no options"
  for option in "${listed[@]}"; do
    printf '%s\n' "${described[@]}" | grep -qx -- "$option" ||
      complain "$name does not describe $option, which --help lists"
  done
  for option in "${described[@]}"; do
    printf '%s\n' "${listed[@]}" | grep -qx -- "$option" ||
      complain "$name describes $option, which --help does not list"
  done
  for choice in $(grep -oE '[a-z]+(\|[a-z]+)+' <<<"$help" | tr '|' ' '); do
    grep -qw -- "$choice" <<<"$text" || complain "$name does not name $choice"
  done
done
[[ $failed -eq 0 ]] && echo "manual pages: every option described"
exit "$failed"
