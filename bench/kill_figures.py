#!/usr/bin/env python3
"""Kill figures as a user meets them, whole processes on two processors
(taskset -c 0,1), interleaved so that a drift of the machine's speed
cancels: the sweep of eight set-ups over 101 strengths without --enemy-hp,
with --enemy-hp 1000 and with --enemy-hp 1000000 (as a table, which shows
one figure, and as CSV, which shows every kill figure), the ratios of their
median times to the sweep without; compare of the eight against 10^9 hit
points; and the peak memory of the largest sweeps accepted.
Usage: python3 bench/kill_figures.py [PROGRAM] [ROUNDS]"""

import os
import statistics
import subprocess
import sys
import time

SET_UPS = [
    "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=15",
    "axe=weapon:str=60,min=6,max=40,req-str=45,ac=30,blow=20,pierce=5",
    "mace=weapon:str=60,min=14,max=20,req-str=35,ac=30,blow=5,pierce=30",
    "hal=weapon:str=60,min=12,max=34,req-str=50,ac=30,blow=15,pierce=20",
    "lb=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40,ac=30,blow=10,pierce=15",
    "cb=bow:str=55,agi=70,min=14,max=30,req-str=50,req-agi=60,ac=30,pierce=25",
    "w7=weapon:str=80,min=20,max=30,req-str=60,ac=30,pierce=10",
    "b8=bow:str=50,agi=90,min=10,max=22,req-str=20,req-agi=70,ac=30,pierce=20",
]


def run(program, arguments):
    """Wall time of one whole process."""
    argv = ["taskset", "-c", "0,1", program] + arguments
    env = dict(os.environ, HOME="/nonexistent")
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    _, err = process.communicate()
    elapsed = time.perf_counter() - start
    if process.returncode != 0:
        raise SystemExit("%s: status %d: %s" % (" ".join(arguments[:2]), process.returncode,
                                                 err.decode(errors="replace").strip()))
    return elapsed


def peak(program, arguments):
    """Peak resident memory in MiB, as the kernel counted it for this child."""
    process = subprocess.Popen([program] + arguments, stdout=subprocess.DEVNULL,
                               env=dict(os.environ, HOME="/nonexistent"))
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        raise SystemExit("%s: failed" % " ".join(arguments[:2]))
    return usage.ru_maxrss / 1024


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join("build", "damage-estimator")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    sweep = ["sweep", "str=20..120"] + SET_UPS
    cases = [
        ("sweep, no --enemy-hp", sweep),
        ("sweep --enemy-hp 1000", sweep + ["--enemy-hp", "1000"]),
        ("sweep --enemy-hp 1000000", sweep + ["--enemy-hp", "1000000"]),
        ("sweep csv, no --enemy-hp", sweep + ["--format", "csv"]),
        ("sweep csv --enemy-hp 1000", sweep + ["--format", "csv", "--enemy-hp", "1000"]),
        ("sweep csv --enemy-hp 1000000", sweep + ["--format", "csv", "--enemy-hp", "1000000"]),
        ("compare --enemy-hp 1000000000", ["compare"] + SET_UPS + ["--enemy-hp", "1e9"]),
    ]
    times = {name: [] for name, _ in cases}
    for _ in range(rounds):
        for name, arguments in cases:
            times[name].append(run(program, arguments))
    median = {name: statistics.median(values) for name, values in times.items()}
    for name, _ in cases:
        line = "%-32s %8.3f s" % (name, median[name])
        base = "sweep csv, no --enemy-hp" if "csv" in name else "sweep, no --enemy-hp"
        if name.startswith("sweep") and "no --enemy-hp" not in name:
            line += "   %6.1f x the sweep without" % (median[name] / median[base])
        print(line)
    # Large sweeps accepted: 8 set-ups x 1001 values against 1000 hit points,
    # and one bow over 1001 piercing values of 100,000 and more against an
    # armour that leaves 20,000 effective armour classes at each.
    wide = ["sweep", "str=20..120:0.1"] + SET_UPS + ["--format", "csv", "--enemy-hp", "1000"]
    bow = ["sweep", "pierce=100000..110000:10", "bow:min=100000,max=100050,ac=20000",
           "--format", "csv"]
    print("%-32s %8.1f MiB" % ("peak, 8 x 1001 --enemy-hp 1000", peak(program, wide)))
    print("%-32s %8.1f MiB" % ("peak, bow pierce=100000..110000", peak(program, bow)))


if __name__ == "__main__":
    main()
