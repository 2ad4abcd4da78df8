#!/usr/bin/env bash
# Sets up a fresh Debian machine, then builds and runs every test: the optimised build, the
# AddressSanitizer + UndefinedBehaviorSanitizer build, the content check and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

# The bot over the whole time zone from a fresh data folder, then again from the progress it saved:
# every level must be won (the bot exits non-zero otherwise).
bot_data=$(mktemp -d)
./build/default/app/zorvane --headless --autoplay --data-dir "$bot_data"
./build/default/app/zorvane --headless --autoplay --data-dir "$bot_data"
rm -rf "$bot_data"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"

# The save-file decoder faces outside input: fuzz it for a fixed short time.
fuzz_seconds=${ZV_FUZZ_SECONDS:-60}
if [[ -f fuzz/nrbf_reader_fuzz.cpp ]]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target fuzz_nrbf_reader
  mkdir -p build/fuzz/corpus
  ./build/fuzz/fuzz/fuzz_nrbf_reader -max_total_time="$fuzz_seconds" -print_final_stats=1 \
    build/fuzz/corpus fuzz/corpus/nrbf_reader 2>&1 | tail -n 5
fi
echo "all tests passed"
