#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and starts it: in a window when there is a
# display; otherwise the bot plays the levels headless and prints how each one ended.
# Extra arguments go to the game (see: zorvane --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target zorvane

args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  if [[ ${#args[@]} -eq 0 ]]; then
    echo "play: no display found; the bot plays the rest of the campaign headless"
    args=(--autoplay)
  else
    echo "play: no display found, running headless"
  fi
  args=(--headless "${args[@]}")
fi
exec ./build/default/app/zorvane "${args[@]}"
