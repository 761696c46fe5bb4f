#!/usr/bin/env bash
# Regenerates every picture and sound of the demo package from the scripts here.
# Usage: tools/art/build.sh [pictures|sounds|all]   (default all)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/deps"
py=/usr/bin/python3   # Debian's python, where python3-numpy lives
what="${1:-all}"
cd "$here"
if [ "$what" = all ] || [ "$what" = pictures ]; then
  $py puppets.py            # puppets, outfits, portraits, editor icons
  $py ui.py                 # panels, interface kit, mode icons, hidden-game interface
  $py scenes.py             # backgrounds, maps, transitions, strips, chapter pictures, thumbnails
  $py objects.py            # findable objects and clutter (needs the level lists in content/Hidden/Levels)
  $py level_manifest.py     # the levels' section of content/PICTURES.md
  $py check_manifest.py
fi
if [ "$what" = all ] || [ "$what" = sounds ]; then
  $py sounds.py
  $py music.py
fi
