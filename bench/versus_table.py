#!/usr/bin/env python3
"""The weapon-by-enemy table as a user meets it, whole processes on two
processors (taskset -c 0,1): compare of eight set-ups --vs eight enemies
with hit points and weights, for every figure the table can show (as text)
and with every figure of every pair (CSV and JSON), the median time of each
and whether it stays under a second.
Usage: python3 bench/versus_table.py [PROGRAM] [ROUNDS]"""

import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kill_figures import SET_UPS, run  # noqa: E402  (one way to run and time a process)

# From an unarmoured rat to a dragon: armour classes 0 to 70, hit points 50
# to 20,000, as a game's bestiary spreads them.
ENEMIES = ",".join([
    "rat=ac=0,hp=50:5", "goblin=ac=10,hp=300:20", "wolf=ac=15,hp=450:15",
    "orc=ac=25,hp=900:20", "knight=ac=35,hp=1500:15", "troll=ac=40,hp=2500:10",
    "golem=ac=55,hp=6000:10", "dragon=ac=70,hp=20000:5",
])

FIGURES = ["expected", "smallest", "largest", "p5", "p50", "p95", "zero-chance",
           "hits-to-kill", "hits-50", "hits-90", "hits-99"]


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join("build", "damage-estimator")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    table = ["compare"] + SET_UPS + ["--vs", ENEMIES]
    cases = [("text --figure " + f, table + ["--figure", f]) for f in FIGURES]
    cases += [("csv, every figure", table + ["--format", "csv"]),
              ("json, every figure", table + ["--format", "json"])]
    times = {name: [] for name, _ in cases}
    for _ in range(rounds):
        for name, arguments in cases:
            times[name].append(run(program, arguments))
    slowest = 0
    for name, _ in cases:
        median = statistics.median(times[name])
        slowest = max(slowest, median)
        print("8 x 8 %-28s %8.3f s" % (name, median))
    print("slowest %.3f s: %s a second" % (slowest, "under" if slowest < 1 else "NOT under"))


if __name__ == "__main__":
    main()
