#!/usr/bin/env bash
# Brings the README's level table up to date: measures the tap windows that are missing or were
# measured on another map or other taps (pebbletreks_solver --tap-windows --stale), then plays
# every replay once and writes the table of every level's figures between the README's markers.
#
#   tools/level_solver/update_level_table.sh [SOLVER] [--jobs N]
#
# SOLVER defaults to build/release/pebbletreks_solver. Commit the README and the tap_windows
# files it wrote beside the maps.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
solver="$root/build/release/pebbletreks_solver"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  solver="$1"
  shift
fi
if [ ! -x "$solver" ]; then
  echo "update_level_table.sh: no solver at $solver: build it first" \
    "(cmake --build build/release --target pebbletreks_solver) or name it" >&2
  exit 2
fi
"$solver" --tap-windows --stale "$@"
table="$(mktemp)"
trap 'rm -f "$table"' EXIT
"$solver" --level-table "$@" >"$table"
python3 - "$root/README.md" "$table" <<'PY'
import sys

readme, table = sys.argv[1], sys.argv[2]
begin, end = "<!-- level table begins -->", "<!-- level table ends -->"
text = open(readme, encoding="utf-8").read()
if text.count(begin) != 1 or text.count(end) != 1 or text.index(begin) > text.index(end):
    sys.exit(f"update_level_table.sh: {readme} needs one '{begin}' line and one '{end}' after it")
head, rest = text.split(begin)
_, tail = rest.split(end)
body = open(table, encoding="utf-8").read().strip("\n")
open(readme, "w", encoding="utf-8").write(f"{head}{begin}\n{body}\n{end}{tail}")
print(f"wrote the level table into {readme}")
PY
