#!/usr/bin/env bash
# Fails, listing each file, when a source file differs from what .clang-format makes of it.
# scripts/format.sh applies the same formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/format-files.sh

# Each file on its own, so the list names exactly the files that differ.
mapfile -t differ < <(format_files | xargs -0 -r -n 25 -P "$(nproc)" sh -c \
  'for f; do "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$clang_format" | sort)

if ((${#differ[@]} > 0)); then
  echo "check-format: ${#differ[@]} file(s) differ from .clang-format (scripts/format.sh rewrites them):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "check-format: every file matches .clang-format"
