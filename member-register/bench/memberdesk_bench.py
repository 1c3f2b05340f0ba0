#!/usr/bin/env python3
"""Times memberdesk on large registers: entry, import, the boxed table, export.

    member-register/bench/memberdesk_bench.py [path/to/memberdesk]

For 100,000 and 200,000 members it writes a member file and runs the program
four ways: import alone, import then table, import then export, and every
member typed through the entry dialogue.  It prints the median processor time
of each run and of the table and export steps (a run less the import alone).
Every run of 200,000 members must stay within 2.5 times the same run of
100,000, and import and export must each take under a second for 100,000.
Exits with status 1 when a bound is missed or when the exported file is not
the imported one.
"""

import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PROGRAM = os.path.join(HERE, "..", "..", "build", "default", "bin", "memberdesk")
SIZES = (100_000, 200_000)
REPEATS = 5
WORDS = ("NATATION", "BASKETBALL", "HANDBALL", "SQUASH", "TENNIS")
RUNS = ("import", "import+table", "import+export", "typed entry")
STEPS = ("table", "export")
NAMES = ("Dupont", "Hélène", "Martin", "Zoé", "Petit", "Lefèvre", "Durand", "Müller")


def member_file(count):
    """One line per member, as the program writes them."""
    lines = []
    for i in range(count):
        activities = i % 6
        words = "".join(WORDS[(i + j) % 5] + " " for j in range(activities))
        lines.append(f"{i} {NAMES[i % 8]}{i} {NAMES[(i + 3) % 8]} "
                     f"{1 + i % 28} {1 + i % 12} {1940 + i % 70} {activities} {words}\n")
    return "".join(lines)


def typed_entries(count):
    """The answers that enter the same members through the entry dialogue."""
    answers = []
    for i in range(count):
        activities = i % 6
        choices = "".join(f"{1 + (i + j) % 5}\n" for j in range(activities))
        answers.append(f"a\n{NAMES[i % 8]}{i}\n{NAMES[(i + 3) % 8]}\n"
                       f"{1 + i % 28}\n{1 + i % 12}\n{1940 + i % 70}\n{i}\n{activities}\n{choices}")
    return "".join(answers)


def cpu_time():
    """Processor time (user and system) used so far by the finished children."""
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed_run(program, workdir, answers):
    """Processor time of one run: other work on the machine blurs wall-clock
    times far more."""
    copy = os.path.join(workdir, "copie.txt")
    if os.path.exists(copy):
        os.remove(copy)
    start = cpu_time()
    subprocess.run([program], input=answers, cwd=workdir, stdout=subprocess.DEVNULL, check=True)
    return cpu_time() - start


def measure(program, count):
    """Median times of the four runs, and of the steps (a run less the import)."""
    runs = {
        "import": "c\nmembres\nq\n",
        "import+table": "c\nmembres\nl\nq\n",
        "import+export": "c\nmembres\nx\ncopie\nq\n",
        "typed entry": typed_entries(count) + "q\n",
    }
    runs = {name: answers.encode() for name, answers in runs.items()}
    with tempfile.TemporaryDirectory(prefix="memberdesk-bench-") as workdir:
        content = member_file(count)
        with open(os.path.join(workdir, "membres.txt"), "w", encoding="utf-8") as f:
            f.write(content)
        times = {name: [] for name in runs}
        for _ in range(REPEATS):
            for name, answers in runs.items():
                times[name].append(timed_run(program, workdir, answers))
        subprocess.run([program], input=runs["import+export"], cwd=workdir,
                       stdout=subprocess.DEVNULL, check=True)
        with open(os.path.join(workdir, "copie.txt"), encoding="utf-8") as f:
            same = f.read() == content
    steps = {
        "table": [t - i for t, i in zip(times["import+table"], times["import"])],
        "export": [t - i for t, i in zip(times["import+export"], times["import"])],
    }
    result = {name: statistics.median(values) for name, values in times.items()}
    result.update({name: max(statistics.median(values), 0.0) for name, values in steps.items()})
    result["round trip"] = same
    return result


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_PROGRAM)
    if not os.access(program, os.X_OK):
        sys.exit(f"no program at {program}: build it first (cmake --workflow --preset default)")
    results = {count: measure(program, count) for count in SIZES}
    small, large = (results[n] for n in SIZES)

    print(f"processor time, median of {REPEATS} runs")
    print(f"{'':>16} {SIZES[0]:>10,} {SIZES[1]:>10,}   ratio")
    failures = []
    for name in RUNS + STEPS:
        ratio = large[name] / max(small[name], 0.005)  # below 5 ms a ratio is noise
        print(f"{name:>16} {small[name]:>9.3f}s {large[name]:>9.3f}s   {ratio:.2f}")
        if name in RUNS and ratio > 2.5:
            failures.append(f"the run '{name}' grows faster than linearly ({ratio:.2f} > 2.5)")
    for name in ("import", "export"):
        if small[name] >= 1.0:
            failures.append(f"{name} of {SIZES[0]:,} members takes {small[name]:.3f}s (>= 1s)")
    for count, r in results.items():
        if not r["round trip"]:
            failures.append(f"the export of {count:,} members differs from the imported file")
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("linear growth, import and export under a second, same file back")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
