#!/usr/bin/env bash
# Sets up a fresh Debian machine, then checks the formatting, builds and runs every test: the optimised
# build, the AddressSanitizer + UndefinedBehaviorSanitizer build, the content check and a short fuzz run.
# The ci-* presets make any warning in our code fail its build; each stage prints its wall and CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."

timing_log=$(mktemp)
trap 'rm -f "$timing_log"' EXIT
# Runs a command as one named stage and records its wall and CPU time (CPU time is what a loaded
# machine disturbs least).
stage() {
  local name=$1
  shift
  local TIMEFORMAT="$name: %R s wall, %U s user, %S s sys"
  { time "$@" 2>&3 3>&-; } 3>&2 2>>"$timing_log"
}

stage setup bash scripts/setup.sh
stage format bash scripts/check-format.sh

jobs=$(nproc)
stage configure cmake --preset ci-default >/dev/null
stage build cmake --build --preset ci-default -j "$jobs"
stage ctest ctest --preset ci-default -j "$jobs"

# The bot over the whole campaign from a fresh data folder (every zone, every bonus level, the final level): every
# level must be won (the bot exits non-zero otherwise), each with every section of its data played and every alien of
# its data zapped; its save then holds the whole campaign. Then a campaign resumed from a save in the middle of a
# zone, played to its end. The sanitizer builds never play whole campaigns: each level takes many times as long there.
zorvane=./build/ci-default/app/zorvane
bot_out=$(mktemp -d)
$zorvane levels >"$bot_out/levels.txt"
bot_data=$(mktemp -d)
stage bot $zorvane --headless --autoplay --data-dir "$bot_data" >"$bot_out/bot.txt"
$zorvane save show "$bot_data/Zorvane.sav" >"$bot_out/save.json"
stage bot_save bash scripts/check-bot-save.sh "$bot_out/save.json" "$bot_out/bot.txt"
# The campaign's last level holds the Zozez Evur's containment: the run's last line says how it ended.
if grep -q '"SAAlienKingContainment"' content/scenes/*.json; then
  tail -n 1 "$bot_out/bot.txt" | grep -Eq '^campaign: (contained|escaped) with [0-9]+ crystals$' ||
    { echo "the bot's last line reports no ending of the campaign"; exit 1; }
fi
rm -rf "$bot_data"
# Stopped after the zone's third level, then resumed from that save to the campaign's end.
bot_data=$(mktemp -d)
stage bot_resume bash -c '"$0" --headless --autoplay --levels 3 --data-dir "$1" >"$2/bot_start.txt" &&
  "$0" --headless --autoplay --data-dir "$1" >"$2/bot_resume.txt"' $zorvane "$bot_data" "$bot_out"
rm -rf "$bot_data"
# The first zone once more on a phone held upright (the canvas's own reference size).
bot_data=$(mktemp -d)
stage bot_portrait $zorvane --headless --autoplay --levels 6 --width 1080 --height 1920 --data-dir "$bot_data" \
  >"$bot_out/bot_portrait.txt"
rm -rf "$bot_data"
# And on the other phone sizes, upright and sideways, each from a fresh data folder (a few seconds each).
sizes="720x1280 1080x2340 1920x1080 2340x1080"
stage bot_sizes bash -c 'for s in $3; do d=$(mktemp -d); "$1" --headless --autoplay --levels 6 --width ${s%x*} \
  --height ${s#*x} --data-dir "$d" >"$2/bot_$s.txt" || exit 1; rm -rf "$d"; done' _ $zorvane "$bot_out" "$sizes"
for run in bot bot_start bot_resume bot_portrait $(printf 'bot_%s ' $sizes); do
  echo "$run:"
  sed 's/^/  /' "$bot_out/$run.txt"
  bash scripts/check-bot-play.sh "$bot_out/$run.txt" "$bot_out/levels.txt"
done
rm -rf "$bot_out"

# Everything the asan tests run (the test binaries and the game for the command-line test), no benchmarks.
stage asan_configure cmake --preset ci-asan >/dev/null
stage asan_build cmake --build --preset ci-asan -j "$jobs"
# The whole-zone plays are left to the optimised run above: under the sanitizers (and under node) each takes
# minutes, and the same game paths are played here by the command-line test and the bot's one-level tests.
whole_zone_tests=(PortraitZone.TheBotWinsEveryLevelOfTheZone 'CrystalScanGame.TheBotCollectsEveryScannableCrystalOfTheZone*'
  'BotZone.TakesTheOffers*')
whole_zone_regex="^($(printf '%s|' "${whole_zone_tests[@]}" | sed 's/\./\\./g; s/\*/.*/g; s/|$//'))\$"
stage asan_ctest env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --preset ci-asan -j "$jobs" -E "$whole_zone_regex"

# What faces outside input is fuzzed for a fixed short time: the save's record layer, the save above it
# (decode, member mapping, mending) and the scene and template loader.
fuzz_seconds=${ZV_FUZZ_SECONDS:-30}
stage fuzz_configure cmake --preset ci-fuzz >/dev/null
stage fuzz_build cmake --build --preset ci-fuzz -j "$jobs" --target fuzz_nrbf_reader fuzz_save_file fuzz_scene_loader
# fuzz NAME [-flag ...] SEED_FOLDER...: new inputs go to the first folder, the one under build/.
fuzz() {
  local name=$1
  shift
  local flags=()
  while [[ ${1:-} == -* ]]; do
    flags+=("$1")
    shift
  done
  mkdir -p "build/ci-fuzz/corpus-$name"
  stage "fuzz_$name" env UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "./build/ci-fuzz/fuzz/fuzz_$name" \
    -max_total_time="$fuzz_seconds" -print_final_stats=1 "${flags[@]}" "build/ci-fuzz/corpus-$name" "$@" 2>&1 |
    tail -n 5
}
fuzz nrbf_reader fuzz/corpus/nrbf_reader
fuzz save_file fuzz/corpus/nrbf_reader tests/core/data
fuzz scene_loader -dict=fuzz/scene_loader.dict fuzz/corpus/scene_loader

# The browser build (scripts/web.sh): its packages, dependencies and browser driver, then one build whose objects
# make the node programs (the game, the unit tests) and the page; the unit tests and the bot over the zone under
# node; the page in headless Chromium at a phone's size, against the optimised build's offscreen picture.
stage web_setup bash -c 'bash scripts/web.sh setup && bash scripts/web.sh driver'
stage web_build bash scripts/web.sh build all >/dev/null
bash scripts/web.sh sizes
# The whole-zone plays are left to web_bot below, as in the asan stage.
stage web_unit_tests bash scripts/web.sh unit-tests "${whole_zone_tests[@]}"
web_out=$(mktemp -d)
stage web_bot node --no-experimental-fetch ./build/web/game/app/zorvane.js --headless --autoplay --levels 6 \
  --data-dir "$web_out" --content content >"$web_out/bot.txt"
$zorvane levels >"$web_out/levels.txt"
sed 's/^/  /' "$web_out/bot.txt"
bash scripts/check-bot-play.sh "$web_out/bot.txt" "$web_out/levels.txt"
rm -rf "$web_out"
stage web_page bash scripts/web.sh page-test "$zorvane"

echo "stage times on $jobs cores:"
sed 's/^/  /' "$timing_log"
echo "all tests passed"
