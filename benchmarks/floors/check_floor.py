#!/usr/bin/env python3
"""Checks that a floor program writes exactly what tavrin-cli writes.

Usage: check_floor.py CLI FLOOR ARG...

Both programs run with the same arguments. In them, {names} stands for a list
written by make_names.py (plain names, then the mixed list with every separator,
skipped and refused items), and {out} for an empty directory of each program's
own. Standard output, the exit status and every file written into {out} must be
byte for byte the same.
"""
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent


def run(program, arguments, names, out):
    filled = [a.replace("{names}", str(names)).replace("{out}", str(out)) for a in arguments]
    done = subprocess.run([program] + filled, stdout=subprocess.PIPE, check=False)
    files = {p.name: p.read_bytes() for p in sorted(out.iterdir())}
    return done.returncode, done.stdout, files


def main():
    cli, floor, arguments = sys.argv[1], sys.argv[2], sys.argv[3:]
    make_names = [sys.executable, str(HERE.parent / "make_names.py")]
    with tempfile.TemporaryDirectory() as temporary:
        root = pathlib.Path(temporary)
        names = root / "names.txt"
        names.write_bytes(subprocess.run(make_names + ["3000"], stdout=subprocess.PIPE, check=True).stdout
                          + subprocess.run(make_names + ["3000", "--mixed"], stdout=subprocess.PIPE,
                                           check=True).stdout)
        (root / "cli").mkdir()
        (root / "floor").mkdir()
        expected = run(cli, arguments, names, root / "cli")
        got = run(floor, arguments, names, root / "floor")
    if expected[1] == b"" and not expected[2]:
        sys.exit(f"tavrin-cli wrote nothing for {arguments}: nothing to compare")
    failures = []
    if got[0] != expected[0]:
        failures.append(f"exit status {got[0]}, tavrin-cli's {expected[0]}")
    if got[1] != expected[1]:
        at = next((i for i, (a, b) in enumerate(zip(got[1], expected[1])) if a != b),
                  min(len(got[1]), len(expected[1])))
        failures.append(f"standard output differs from byte {at} (floor {len(got[1])} bytes, "
                        f"tavrin-cli {len(expected[1])})")
    for name in sorted(set(got[2]) | set(expected[2])):
        if got[2].get(name) != expected[2].get(name):
            failures.append(f"file {name} differs")
    if failures:
        sys.exit(f"{pathlib.Path(floor).name} {' '.join(arguments)}:\n  " + "\n  ".join(failures))


if __name__ == "__main__":
    main()
