#!/usr/bin/env bash
# Checks the zorvane command line end to end: zorvane_cli_test.sh ZORVANE SCRATCH_DIR CONTENT_DIR
set -u
zorvane=$1 scratch=$2 content=$3
failures=0 passed=0
check() {  # check NAME EXPECTED_EXIT PATTERN -- command...
  local name=$1 want=$2 pattern=$3; shift 4
  local out rc
  out=$("$@" 2>&1); rc=$?
  if [[ $rc -ne $want ]] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL $name: exit $rc (wanted $want), output:"; echo "$out" | head -20
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}
rm -rf "$scratch" && mkdir -p "$scratch/bad/scenes" "$scratch/data"

check help 0 "validate" -- "$zorvane" --help
check validate-content 0 "all content is valid" -- "$zorvane" validate "$content"
# The shipped content has no faults of design either (an alien dressed unlike every citizen, a route through a body).
if "$zorvane" validate "$content" 2>&1 | grep -q "^warning:"; then
  echo "FAIL validate-content-warnings:"; "$zorvane" validate "$content" 2>&1 | grep "^warning:" | head -10
  failures=$((failures + 1))
else
  passed=$((passed + 1))
fi

echo '{"scenes": ["scenes/bad.json"]}' >"$scratch/bad/build.json"
echo '{"name": "Bad", "objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]}' >"$scratch/bad/scenes/bad.json"
check validate-bad 1 "bad.json: A: unknown component type 'NoSuchType'" -- "$zorvane" validate "$scratch/bad"
# Input that used to abort the process: a number beyond a double, and objects nested past any stack.
echo '{"name": "Bad", "objects": [{"name": "A", "position": [0, 1e309, 0]}]}' >"$scratch/bad/scenes/bad.json"
check validate-number-too-large 1 "bad.json: number out of range at line 1, column 59 (objects\[0\].position\[1\])" -- "$zorvane" validate "$scratch/bad"
{ printf '{"name": "Deep", "objects": ['; printf '{"name": "X", "children": [%.0s' $(seq 20000); printf ']}%.0s' $(seq 20000); echo ']}'; } >"$scratch/bad/scenes/bad.json"
check validate-nested-too-deep 1 "bad.json: nested too deep at line 1" -- "$zorvane" validate "$scratch/bad"
# A reset asked of a trigger kind that cannot undo itself is reported where the record sits.
echo '{"name": "Bad", "objects": [{"name": "Cart", "components": [{"type": "TriggerCarriageSmash"}]}, {"name": "Hook", "components": [{"type": "InteractOnVictory", "interactions": [{"triggerable": "Cart", "resetTrigger": true}]}]}]}' >"$scratch/bad/scenes/bad.json"
check validate-reset-not-supported 1 "bad.json: Hook: InteractOnVictory.interactions\[0\]: resetTrigger asks TriggerCarriageSmash on 'Cart' for a reset" -- "$zorvane" validate "$scratch/bad"
echo '{"name": "Bad", "objects": [{"name": "Cell", "components": [{"type": "SAAlienKingContainment", "escapeRant": [{"speech": "Ha", "maxWaitTime": 0}]}]}]}' >"$scratch/bad/scenes/bad.json"
check validate-containment 1 "bad.json: Cell: SAAlienKingContainment.batteryPowerRenderers: the containment needs 20 battery renderers here, but has 0" -- "$zorvane" validate "$scratch/bad"
check validate-line-limit 1 "escapeRant\[0\].maxWaitTime: a line's maxWaitTime must be above 0" -- "$zorvane" validate "$scratch/bad"
# Data faults of the level props: a road with no length, a lasso with nothing to catch, per-object lists that disagree.
echo '{"name": "Bad", "objects": [{"name": "Road", "components": [{"type": "RoadZ", "roadEndZ": 0}]}, {"name": "Rope", "components": [{"type": "LassoRope"}]}, {"name": "Swirl", "components": [{"type": "SwirlyThing", "swirlyGOs": ["Swirl"], "swirlyFixGO": ["Swirl"], "swirlyRotationModifier": [1], "swirlyLocalRotation": [[0, 0, 1]], "fixDelay": [1, 2], "fixLerpTime": [1]}]}]}' >"$scratch/bad/scenes/bad.json"
check validate-road-end 1 "bad.json: Road: RoadZ.roadEndZ: the road's end must lie beyond its start" -- "$zorvane" validate "$scratch/bad"
check validate-lasso-target 1 "bad.json: Rope: LassoRope.lassoTargetCharacter: a lasso needs the character it catches" -- "$zorvane" validate "$scratch/bad"
check validate-uneven-lists 1 "bad.json: Swirl: SwirlyThing.fixDelay: needs one entry per swirling object (1 in swirlyGOs, 2 here)" -- "$zorvane" validate "$scratch/bad"

check headless-run 0 "ran" -- "$zorvane" --headless --frames 30 --data-dir "$scratch/data" --content "$content"

# The bot plays the first level through the pointer from a fresh data folder, then the next from the saved progress.
check autoplay-fresh 0 "level 1 .*: victory after [0-9]* frames" -- "$zorvane" --headless --autoplay --levels 1 --seed 3 --data-dir "$scratch/bot" --content "$content"
# The second level hides the portal: the bot plays its bonus level on the way, and the save keeps the key.
check autoplay-bonus 0 "bonus .*: victory after [0-9]* frames" -- "$zorvane" --headless --autoplay --levels 1 --seed 3 --data-dir "$scratch/bot" --content "$content"
check autoplay-bonus-key 0 '"collectedKeys": \[$' -- "$zorvane" save show "$scratch/bot/Zorvane.sav"
check autoplay-resume 0 "level 3 .*: victory after [0-9]* frames" -- "$zorvane" --headless --autoplay --levels 1 --seed 3 --data-dir "$scratch/bot" --content "$content"
# What was played ends the line, and the data it is checked against is listed level by level; the check passes
# the bot's real line and refuses one whose counts fall short of the data.
check autoplay-played 0 "level 4 .*: victory after [0-9]* frames.*, 3 sections, 7 aliens zapped$" -- "$zorvane" --headless --autoplay --levels 1 --seed 3 --data-dir "$scratch/bot" --content "$content"
check levels 0 "^City Park: 3 sections, 7 aliens$" -- "$zorvane" --content "$content" levels
"$zorvane" --content "$content" levels >"$scratch/levels.txt" 2>&1
"$zorvane" --headless --autoplay --levels 1 --seed 3 --data-dir "$scratch/bot" --content "$content" >"$scratch/bot.txt" 2>/dev/null
check bot-play-matches-data 0 "" -- bash "$(dirname "$0")/../../scripts/check-bot-play.sh" "$scratch/bot.txt" "$scratch/levels.txt"
sed 's/, [0-9]* aliens zapped$/, 0 aliens zapped/' "$scratch/bot.txt" >"$scratch/bot-short.txt"
check bot-play-short-of-data 1 "zapped 0 of" -- bash "$(dirname "$0")/../../scripts/check-bot-play.sh" "$scratch/bot-short.txt" "$scratch/levels.txt"
# A whole campaign's save as `save show` prints it, against the bot's lines: complete, then with the chosen scanner
# one that was never won.
printf 'level 1 A: victory after 9 frames\nbonus B: victory after 9 frames\nlevel 2 C: victory after 9 frames\n' >"$scratch/campaign.txt"
save_json() { printf '{"highestLevel": 2, "gunSkinsClaimed": [true, true], "scannerSkinsClaimed": [true, %s, true],\n "chosenSkins": [0, 1, 1], "collectedCrystals": [3, 4], "collectedKeys": [0]}\n' "$1"; }
save_json true >"$scratch/campaign-save.json"
check bot-save-complete 0 "save: 2 levels completed, 2 crystals, 1 keys, gun 1 and scanner 1 chosen" -- bash "$(dirname "$0")/../../scripts/check-bot-save.sh" "$scratch/campaign-save.json" "$scratch/campaign.txt"
save_json false >"$scratch/campaign-save.json"
check bot-save-chosen-not-won 1 "the chosen scanner 1 was never won" -- bash "$(dirname "$0")/../../scripts/check-bot-save.sh" "$scratch/campaign-save.json" "$scratch/campaign.txt"

# The desktop build draws the bot's play offscreen; builds without the renderer, or machines without an
# offscreen GL context, say so and skip.
# Mesa's software driver leaves a few kilobytes behind at exit from code already unloaded, which a
# sanitizer build would report as a leak of ours; leak checking stays on for every other check.
gl_env=(SDL_VIDEODRIVER=offscreen "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
shot=(env "${gl_env[@]}" "$zorvane" --headless --autoplay --levels 1 --seed 3 --width 640 --height 360 --content "$content")
probe=$(env "${gl_env[@]}" "$zorvane" --headless --data-dir "$scratch/shot-probe" --content "$content" --screenshot "$scratch/probe.png" --at-frame 1 2>&1)
if grep -q "has no renderer\|cannot render offscreen" <<<"$probe"; then
  echo "skip autoplay-screenshot: $(grep -m1 "renderer\|offscreen" <<<"$probe")"
else
  check autoplay-screenshot 0 "wrote .*shot.png (640x360, frame 400," -- "${shot[@]}" --data-dir "$scratch/shot" --screenshot "$scratch/shot.png" --at-frame 400
  # A PNG of the asked size: the signature, then the IHDR chunk with width 640 and height 360.
  check autoplay-screenshot-png 0 "^89504e470d0a1a0a0000000d494844520000028000000168" -- bash -c "od -An -tx1 -N24 -v '$scratch/shot.png' | tr -d ' \n'"
  check autoplay-screenshot-late 1 "before frame 999999; no screenshot written" -- "${shot[@]}" --data-dir "$scratch/shot-late" --screenshot "$scratch/late.png" --at-frame 999999
fi

# A run whose progress cannot be saved (the data folder's place is taken by a file) fails, whatever it won.
printf 'x' >"$scratch/taken"
check autoplay-save-fails 1 "save(s) did not reach the disk" -- "$zorvane" --headless --autoplay --levels 1 --seed 3 --data-dir "$scratch/taken/data" --content "$content"

printf 'not a save' >"$scratch/garbage.sav"
check save-check-garbage 1 "garbage.sav" -- "$zorvane" save check "$scratch/garbage.sav"
check save-show-missing 1 "no such file" -- "$zorvane" save show "$scratch/missing.sav"
# A FIFO in a save's place is refused at once rather than waited on for ever.
# Under node (the web build's command line) file calls wait on a FIFO; a browser has none.
if [[ -n ${ZV_GAME_UNDER_NODE:-} ]]; then
  echo "skip save-check-fifo: under node"
else
  mkfifo "$scratch/fifo.sav"
  check save-check-fifo 1 "not a regular file" -- timeout 20 "$zorvane" save check "$scratch/fifo.sav"
fi

echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
