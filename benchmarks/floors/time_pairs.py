#!/usr/bin/env python3
"""Times a command against another, in turn, and prints their CPU times.

Usage: time_pairs.py RUNS 'COMMAND A' 'COMMAND B'

Each command is split as a shell splits words and run RUNS times after one
run not counted, A and B in turn, its output thrown away. A run's CPU time is
the user plus system time the kernel counted for the process (microseconds,
finer than /usr/bin/time's hundredths). Prints the median of each and the
median of the ratios A/B taken pair by pair, which holds when the machine's
speed drifts during the run.
"""
import os
import shlex
import statistics
import subprocess
import sys


def cpu_seconds(command):
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, stdout=null, stderr=null)
        _, _, usage = os.wait4(process.pid, 0)
    return usage.ru_utime + usage.ru_stime


def main():
    runs, a, b = int(sys.argv[1]), shlex.split(sys.argv[2]), shlex.split(sys.argv[3])
    cpu_seconds(a)
    cpu_seconds(b)
    pairs = [(cpu_seconds(a), cpu_seconds(b)) for _ in range(runs)]
    median_a = statistics.median(p[0] for p in pairs)
    median_b = statistics.median(p[1] for p in pairs)
    ratio = statistics.median(p[0] / p[1] for p in pairs)
    print(f"A {median_a * 1000:.1f} ms  B {median_b * 1000:.1f} ms  A/B {ratio:.2f}"
          f"  ({runs} pairs; A: {sys.argv[2]}; B: {sys.argv[3]})")


if __name__ == "__main__":
    main()
