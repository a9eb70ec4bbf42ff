#!/usr/bin/env python3
"""Regenerate built-in tables into a scratch folder and require the committed bytes.

    python3 tools/regenerate_check.py dictionary   # tools/dictionary/generate.py (Debian packages only)
    python3 tools/regenerate_check.py names        # tools/suggest/make_name_characters.py (python3-jieba)

Every file the generator writes must equal, byte for byte, the file of the same
name in the data folder; the first differing line of each is shown. The tests
run both. The poem lines, whose generator reads an npm package, are checked by
tools/suggest/regenerate.sh instead (see data/suggest/POEMS.md).
"""

import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]

# name: (generator, the data folder its --out mirrors)
GENERATORS = {
    "dictionary": (ROOT / "tools" / "dictionary" / "generate.py", ROOT / "data" / "dictionary"),
    "names": (ROOT / "tools" / "suggest" / "make_name_characters.py", ROOT / "data" / "suggest"),
}


def first_difference(made: bytes, kept: bytes) -> str:
    made_lines, kept_lines = made.splitlines(), kept.splitlines()
    for number, (a, b) in enumerate(zip(made_lines, kept_lines), start=1):
        if a != b:
            return f"line {number}: generated {a[:80]!r}, committed {b[:80]!r}"
    return f"generated {len(made_lines)} lines, committed {len(kept_lines)}"


def check(name: str) -> int:
    generator, data = GENERATORS[name]
    with tempfile.TemporaryDirectory() as scratch:
        out = Path(scratch)
        run = subprocess.run([sys.executable, str(generator), "--out", str(out)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(f"{generator.name} failed:\n{run.stderr}", file=sys.stderr)
            return 1
        made = sorted(p for p in out.rglob("*") if p.is_file())
        if not made:
            print(f"{generator.name} wrote nothing", file=sys.stderr)
            return 1
        failures = 0
        for path in made:
            relative = path.relative_to(out)
            kept = data / relative
            if not kept.exists():
                print(f"{relative}: generated but not committed", file=sys.stderr)
                failures += 1
            elif path.read_bytes() != kept.read_bytes():
                print(f"{relative}: {first_difference(path.read_bytes(), kept.read_bytes())}", file=sys.stderr)
                failures += 1
        print(f"{name}: {len(made) - failures} of {len(made)} generated files equal the committed ones")
        return 1 if failures else 0


def main() -> int:
    names = sys.argv[1:] or list(GENERATORS)
    unknown = [n for n in names if n not in GENERATORS]
    if unknown:
        print(f"unknown table set: {' '.join(unknown)} (known: {' '.join(GENERATORS)})", file=sys.stderr)
        return 2
    return max(check(n) for n in names)


if __name__ == "__main__":
    sys.exit(main())
