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

echo '{"scenes": ["scenes/bad.json"]}' >"$scratch/bad/build.json"
echo '{"name": "Bad", "objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]}' >"$scratch/bad/scenes/bad.json"
check validate-bad 1 "bad.json: A: unknown component type 'NoSuchType'" -- "$zorvane" validate "$scratch/bad"

check headless-run 0 "ran" -- "$zorvane" --headless --frames 30 --data-dir "$scratch/data" --content "$content"

# The bot plays the first level through the pointer from a fresh data folder, then the next from the saved progress.
check autoplay-fresh 0 "level 1 .*: victory after [0-9]* frames" -- "$zorvane" --headless --autoplay --levels 1 --seed 3 --data-dir "$scratch/bot" --content "$content"
check autoplay-resume 0 "level 2 .*: victory after [0-9]* frames" -- "$zorvane" --headless --autoplay --levels 1 --seed 3 --data-dir "$scratch/bot" --content "$content"

printf 'not a save' >"$scratch/garbage.sav"
check save-check-garbage 1 "garbage.sav" -- "$zorvane" save check "$scratch/garbage.sav"
check save-show-missing 1 "no such file" -- "$zorvane" save show "$scratch/missing.sav"

echo "$passed passed, $failures failed"
[[ $failures -eq 0 ]]
