#!/usr/bin/env bash
# check-bot-play.sh BOT_OUTPUT LEVELS: every level the bot won must have had each of its sections played and
# each of its aliens zapped, as `zorvane levels` reads them from the level's data. A victory line without what
# was played (or a level the data does not know) fails too. Aliens a bonus level's return skipped are named on
# the line as left behind and count with those zapped.
set -euo pipefail
bot=$1
levels=$2
awk -v levels="$levels" '
  BEGIN {
    while ((getline line < levels) > 0)
      if (match(line, /: [0-9]+ sections, [0-9]+ aliens$/)) {
        name = substr(line, 1, RSTART - 1)
        split(substr(line, RSTART + 2), n, /[^0-9]+/)
        sections[name] = n[1]; aliens[name] = n[2]
      }
  }
  /^level [0-9]+ .*: victory after / {
    won++
    name = $0; sub(/^level [0-9]+ /, "", name); sub(/: victory after .*/, "", name)
    if (!match($0, /, [0-9]+ sections, [0-9]+ aliens zapped$/)) { print "no play counts: " $0; bad = 1; next }
    split(substr($0, RSTART + 2), n, /[^0-9]+/)
    # Aliens of a section skipped on the return from a bonus level are named as left behind, and count as zapped.
    left = 0
    if (match($0, /, [0-9]+ left behind, /)) left = substr($0, RSTART + 2) + 0
    if (!(name in sections)) { print "not a level of the data: " $0; bad = 1; next }
    if (n[1] != sections[name] || n[2] + left != aliens[name]) {
      print "played " n[1] " of " sections[name] " sections and zapped " n[2] " of " aliens[name] " aliens: " $0
      bad = 1
    }
  }
  END {
    if (!won) { print "no victory to check"; bad = 1 }
    exit bad
  }
' "$bot"
