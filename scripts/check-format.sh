#!/usr/bin/env bash
# Fails, listing each file, when a source file differs from what .clang-format makes of it.
# scripts/format.sh applies the same formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/format-files.sh

status=0
output=$(format_files | xargs -0 -r "$clang_format" --dry-run --Werror 2>&1) || status=$?
mapfile -t differ < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$output" | sort -u)

if ((${#differ[@]} > 0)); then
  echo "check-format: ${#differ[@]} file(s) differ from .clang-format (scripts/format.sh rewrites them):"
  printf '  %s\n' "${differ[@]}"
  exit 1
elif ((status != 0)); then
  # clang-format failed for another reason (a file it cannot read, a broken .clang-format).
  echo "check-format: clang-format failed:"
  echo "$output"
  exit 1
fi
echo "check-format: every file matches .clang-format"
