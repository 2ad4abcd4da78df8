#!/usr/bin/env bash
# check-bot-save.sh SAVE_SHOW BOT_OUTPUT: after the bot played the whole campaign, the save (as `zorvane save show`
# prints it) holds every level completed (the highest level is the campaign's last level number the bot played),
# crystals, a key for every bonus level won, skins won beyond the starting ones, and a gun and a scanner chosen that
# were won.
set -euo pipefail
save=$(tr -d ' \n' <"$1")
bot=$2
fail() {
  echo "check-bot-save: $*"
  exit 1
}
number() { sed -n "s/.*\"$1\":\([0-9-]*\).*/\1/p" <<<"$save"; }
# The entries of an array member, one a line (none for an empty or null array).
entries() { sed -n "s/.*\"$1\":\[\([^]]*\)\].*/\1/p" <<<"$save" | tr ',' '\n' | sed '/^$/d'; }

levels=$(sed -n 's/^level \([0-9]*\) .*/\1/p' "$bot" | sort -n | tail -n 1)
[[ -n $levels ]] || fail "the bot played no level"
highest=$(number highestLevel)
[[ $highest == "$levels" ]] || fail "highest level $highest, but the campaign's last level is $levels"
crystals=$(entries collectedCrystals | wc -l)
((crystals > 0)) || fail "no crystal collected"
bonuses=$(grep -c '^bonus .*: victory' "$bot" || true)
keys=$(entries collectedKeys | wc -l)
((bonuses > 0 && keys == bonuses)) || fail "$keys keys for $bonuses bonus levels won"
for type in gun scanner; do
  won=$(entries "${type}SkinsClaimed" | grep -c true || true)
  ((won > 1)) || fail "no $type skin won beyond the first ($won claimed)"
done
mapfile -t chosen < <(entries chosenSkins)
((${#chosen[@]} == 3 && chosen[1] > 0 && chosen[2] > 0)) || fail "chosen skins ${chosen[*]}: no won gun and scanner"
for type in 1 2; do
  name=$([[ $type == 1 ]] && echo gun || echo scanner)
  claimed=$(entries "${name}SkinsClaimed" | sed -n "$((chosen[type] + 1))p")
  [[ $claimed == true ]] || fail "the chosen $name ${chosen[type]} was never won"
done
echo "save: $highest levels completed, $crystals crystals, $keys keys, gun ${chosen[1]} and scanner ${chosen[2]} chosen"
