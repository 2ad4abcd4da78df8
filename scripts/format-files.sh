# Sourced by check-format.sh and format.sh: the C++ files of ours that .clang-format governs, and the
# clang-format to use (the version is pinned because each release formats a little differently).
format_dirs=(src app tests bench fuzz)
format_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- "${format_dirs[@]/%//*.cpp}" "${format_dirs[@]/%//*.h}"
  else
    find "${format_dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
clang_format=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [[ -z "$clang_format" ]]; then
  echo "clang-format 14 is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
