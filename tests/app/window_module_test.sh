#!/usr/bin/env bash
# The executable loads its window from the module beside it: with two
# parameters whose level does not load, the window is made (the module
# loaded, Qt started offscreen) and the program ends with status 1 before
# its event loop. Status 3 would mean that no window could be made.
#   window_module_test.sh QUILLMARK
set -uo pipefail
quillmark=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
printf 'not a level' > "$work/broken.level"
printf 'begin\nend.\n' > "$work/script.pas"
cd "$work"
HOME="$work/home" QT_QPA_PLATFORM=offscreen "$quillmark" broken.level script.pas > out.txt 2> err.txt
status=$?
if [ $status -ne 1 ] || grep -q "cannot load the window" err.txt; then
  cat out.txt err.txt
  echo "expected exit status 1 with the window made, got $status" >&2
  exit 1
fi
