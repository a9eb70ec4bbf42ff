#!/usr/bin/env bash
# Regenerates the poem lines from the npm package they are drawn from and
# compares them with data/suggest/PoemLineTable.txt byte for byte; with
# --write, replaces the committed table instead. The package (about 350 MB) is
# installed once into a scratch folder outside the repository, $TAVRIN_POETRY_DIR
# if set. The tests do not run this (it needs the npm registry and a minute);
# run it after changing the name characters or the generator's rules.
#
#   tools/suggest/regenerate.sh            # compare
#   tools/suggest/regenerate.sh --write    # regenerate in place, then review `git diff`
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
package="chinese-poetry@2.0.1"  # the version data/suggest/sources/chinese-poetry.tsv records
scratch="${TAVRIN_POETRY_SCRATCH:-$HOME/.cache/tavrin-poetry}"
poetry="${TAVRIN_POETRY_DIR:-$scratch/node_modules/chinese-poetry}"

if [ ! -d "$poetry/dist" ]; then
  echo "Installing $package into $scratch"
  mkdir -p "$scratch"
  (cd "$scratch" && npm install --no-audit --no-fund "$package" >/dev/null)
fi

table="$root/data/suggest/PoemLineTable.txt"
if [ "${1:-}" = "--write" ]; then
  python3 "$root/tools/suggest/make_poem_lines.py" --poetry "$poetry" --out "$table"
  python3 "$root/tools/suggest/check_tables.py"
  exit 0
fi
made="$(mktemp)"
trap 'rm -f "$made"' EXIT
python3 "$root/tools/suggest/make_poem_lines.py" --poetry "$poetry" --out "$made" >/dev/null
if cmp -s "$made" "$table"; then
  echo "PoemLineTable.txt: the regenerated table equals the committed one"
else
  echo "PoemLineTable.txt differs from a fresh generation:" >&2
  diff <(head -c 2000000 "$made") <(head -c 2000000 "$table") | head -n 10 >&2 || true
  exit 1
fi
