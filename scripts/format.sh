#!/usr/bin/env bash
# Rewrites every source file in place with .clang-format; scripts/check-format.sh is its check.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/format-files.sh
format_files | xargs -0 -r -n 50 -P "$(nproc)" "$clang_format" -i
