#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
source "$(dirname "$0")/scripts/common.sh"
install_packages
build_tree "$ROOT/build" -DJIGSAW_TESTS=OFF
GAME_DIR="$ROOT/build/game"
if [[ ! -x "$GAME_DIR/jigsaw" ]]; then
  echo "The build made no game program ($GAME_DIR/jigsaw): see the build's output above." >&2
  exit 1
fi
cd "$GAME_DIR"
exec ./jigsaw "$@"
