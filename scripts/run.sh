#!/bin/sh
# Sets up, builds and starts the player: scripts/run.sh [--window] [game folder]
# Without a game folder it plays the bundled demo game.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DMIRELO_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
have_folder=0
for a in "$@"; do case "$a" in -*) ;; *) have_folder=1 ;; esac; done
if [ "$have_folder" = 0 ] && [ -x build/release/tools/mkgame ]; then
  build/release/tools/mkgame build/demo-game >/dev/null
  set -- "$@" build/demo-game
fi
exec build/release/mirelo "$@"
