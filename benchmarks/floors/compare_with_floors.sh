#!/usr/bin/env bash
# Every command of the speed table against its floor, and the name test
# against --version, in one run (see ../README.md). Usage:
#   benchmarks/floors/compare_with_floors.sh [BUILD_DIR [OTHER_CLI]]
# OTHER_CLI, a tavrin-cli built from another commit, is timed against the same
# floors, for a before-and-after in the same run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
floors="$build/benchmarks/floors"
names="$(mktemp /tmp/tavrin-floor-names-XXXXXX.txt)"
out="$(mktemp -d /tmp/tavrin-floor-out-XXXXXX)"
trap 'rm -rf "$names" "$out"' EXIT
python3 "$here/../make_names.py" > "$names"
mkdir "$out/cli" "$out/floor"

for cli in "$build/src/cli/tavrin-cli" ${2:+"$2"}; do
  echo "== $cli"
  python3 "$here/time_pairs.py" 9 "$cli score $names" "$floors/score_floor score $names"
  python3 "$here/time_pairs.py" 11 "$cli suggest 王" "$floors/suggest_floor suggest 王"
  python3 "$here/time_pairs.py" 41 "$cli name 王 小明 --out $out/cli" \
    "$floors/name_floor name 王 小明 --out $out/floor"
  python3 "$here/time_pairs.py" 41 "$cli name 王 小明 --out $out/cli" "$cli --version"
done
python3 "$here/time_pairs.py" 41 "$floors/name_floor name 王 小明 --out $out/floor" \
  "$build/src/cli/tavrin-cli --version"
