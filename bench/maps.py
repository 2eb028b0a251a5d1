#!/usr/bin/env python3
"""Maps over two fields as a user meets them, whole processes on two
processors (taskset -c 0,1), interleaved so that a drift of the machine's
speed cancels: a 101 x 61 map (str 20..120 by ac 0..60) of four set-ups with
the exact expected damage (goal: under a second), the same with the hits to
kill an enemy of 1000 hit points (goal: under 10 seconds), each printed as the
terminal's text and as SVG; the median of the rounds and the peak memory.
Usage: python3 bench/maps.py [PROGRAM] [ROUNDS]"""

import os
import statistics
import subprocess
import sys
import time

SET_UPS = [
    "sword=weapon:str=60,min=10,max=25,req-str=20,blow=10,pierce=20",
    "axe=weapon:str=60,min=14,max=30,req-str=30",
    "bow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40,pierce=10",
    "club=weapon:str=75,min=8,max=40,req-str=40,blow=25,pierce=5",
]
MAP = ["sweep", "str=20..120", "ac=0..60"] + SET_UPS


def run(program, arguments):
    """Wall time and peak resident memory (MiB) of one whole process."""
    argv = ["taskset", "-c", "0,1", program] + arguments
    env = dict(os.environ, HOME="/nonexistent")
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    err = process.stderr.read()
    if status != 0:
        raise SystemExit("%s: status %d: %s" % (" ".join(arguments[3:4]), status,
                                                 err.decode(errors="replace").strip()))
    return elapsed, usage.ru_maxrss / 1024


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join("build", "damage-estimator")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    cases = [
        ("101 x 61 map of 4 set-ups, expected damage (goal < 1 s)", MAP, 1),
        ("  the same as SVG", MAP + ["--format", "svg"], 1),
        ("101 x 61 map of 4 set-ups, hits to kill 1000 hit points (goal < 10 s)",
         MAP + ["--enemy-hp", "1000", "--figure", "hits-to-kill"], 10),
    ]
    times = {name: [] for name, _, _ in cases}
    memory = {name: 0.0 for name, _, _ in cases}
    for _ in range(rounds):
        for name, arguments, _ in cases:
            seconds, peak = run(program, arguments)
            times[name].append(seconds)
            memory[name] = max(memory[name], peak)
    failed = False
    for name, _, goal in cases:
        median = statistics.median(times[name])
        over = median >= goal
        failed = failed or over
        print("%-72s %7.3f s  %6.1f MiB%s" % (name, median, memory[name],
                                             "  OVER THE GOAL" if over else ""))
    if failed:
        raise SystemExit(1)


if __name__ == "__main__":
    main()
