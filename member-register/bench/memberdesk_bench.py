#!/usr/bin/env python3
"""memberdesk on large registers, against plain C: import, export, memory.

    member-register/bench/memberdesk_bench.py [path/to/memberdesk] [--runs 7]

For 100,000 and 200,000 members it writes a member file (each line as the
export writes it, accented names, 0 to 5 activities) and compiles, with
cc -O2, the plain C reader and writer of plain_c.c beside this script: the
reader takes the fields one by one with fscanf, prints each member's
activity count as the import does and keeps every record on the heap, in a
table that realloc enlarges by one place at a time; the writer prints each
member with fprintf into the stream's buffer, then flushes, syncs and
renames, the durable replacement the export makes.

The runs take turns, memberdesk then C, pair after pair, so that a machine
busier at one moment than another weighs on both alike, and each kind of run
keeps the fastest of its tries.  Times are processor time (user and system,
from wait4): other work on the machine blurs wall-clock times far more, and
the wait for the disk's sync, the same for both, would only water the
ratios down.  The export's time is that of an import then an export, less
that of the import alone (for C, the copy less the read).  Memory is the
peak resident size of the run (wait4's ru_maxrss, taken by the C program's
time mode, as a child of this script would show at least this script's
size).

Exits with status 1 when memberdesk's import or export takes more than 1.2
times the C program's, when its peak memory is above 1.25 times the C
program's, when a run of 200,000 members takes more than 2.5 times the same
run of 100,000 (the cost must grow linearly), or when a file exported is not
the file imported.
"""

import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PROGRAM = os.path.join(HERE, "..", "..", "build", "default", "bin", "memberdesk")
PLAIN_C = os.path.join(HERE, "plain_c.c")
SIZES = (100_000, 200_000)
TIME_FACTOR = 1.2
MEMORY_FACTOR = 1.25
LINEAR_FACTOR = 2.5
WORDS = ("NATATION", "BASKETBALL", "HANDBALL", "SQUASH", "TENNIS")
NAMES = ("Dupont", "Hélène", "Martin", "Zoé", "Petit", "Lefèvre", "Durand", "Müller")

# memberdesk's answers for each run, and the C program's arguments.
ANSWERS = {
    "import": "c\nmembres\nq\n",
    "import+table": "c\nmembres\nl\nq\n",
    "import+export": "c\nmembres\nx\ncopie\nq\n",
}
C_RUNS = {
    "import": ["read", "membres.txt"],
    "import+export": ["copy", "membres.txt", "copie_c.txt"],
}
COPIES = {"memberdesk": "copie.txt", "C": "copie_c.txt"}
LINEAR_RUNS = ("import", "import+table", "import+export", "typed entry")


def member_lines(count):
    """One line per member, as the program writes them."""
    for i in range(count):
        activities = i % 6
        words = "".join(WORDS[(i + j) % 5] + " " for j in range(activities))
        yield (f"{i} {NAMES[i % 8]}{i} {NAMES[(i + 3) % 8]} "
               f"{1 + i % 28} {1 + i % 12} {1940 + i % 70} {activities} {words}\n")


def typed_entries(count):
    """The answers that enter the same members through the entry dialogue."""
    for i in range(count):
        activities = i % 6
        choices = "".join(f"{1 + (i + j) % 5}\n" for j in range(activities))
        yield (f"a\n{NAMES[i % 8]}{i}\n{NAMES[(i + 3) % 8]}\n"
               f"{1 + i % 28}\n{1 + i % 12}\n{1940 + i % 70}\n{i}\n{activities}\n{choices}")
    yield "q\n"


def write_lines(path, lines):
    """Written line by line, not held whole."""
    with open(path, "w", encoding="utf-8") as f:
        for line in lines:
            f.write(line)


def build_plain_c(workdir):
    binary = os.path.join(workdir, "plain_c")
    subprocess.run(["cc", "-O2", "-o", binary, PLAIN_C], check=True)
    return binary


def run(plain_c, argv, workdir, answers_path):
    """Processor seconds and peak resident bytes of one run, its output
    thrown away, as the C program's `time` mode measures them (a child of
    this script would show at least this script's size).  Each export writes
    a new file."""
    path = os.path.join(workdir, "copie_c.txt" if argv[-1] == "copie_c.txt" else "copie.txt")
    if os.path.exists(path):
        os.remove(path)
    result = os.path.join(workdir, "mesure")
    with open(answers_path, "rb") as answers:
        status = subprocess.run([plain_c, "time", result] + argv, cwd=workdir, stdin=answers,
                                stdout=subprocess.DEVNULL).returncode
    if status != 0:
        sys.exit(f"{argv[0]} ended with status {status}")
    with open(result, encoding="ascii") as f:
        user, system, peak_kib = f.read().split()
    return float(user) + float(system), int(peak_kib) * 1024


def measure(program, plain_c, count, runs):
    """The fastest processor time and the smallest peak of each kind of run,
    for memberdesk and for C, and whether the files came back whole."""
    with tempfile.TemporaryDirectory(prefix="memberdesk-bench-") as workdir:
        members = os.path.join(workdir, "membres.txt")
        write_lines(members, member_lines(count))
        answers = {}
        fixed = [(name, [text]) for name, text in ANSWERS.items()]
        for name, lines in fixed + [("typed entry", typed_entries(count))]:
            answers[name] = os.path.join(workdir, name.replace(" ", "_") + ".in")
            write_lines(answers[name], lines)
        empty = answers["import"]  # the C program reads no answer

        best = {}

        def keep(key, result):
            seconds, peak = result
            old = best.get(key, (float("inf"), float("inf")))
            best[key] = (min(old[0], seconds), min(old[1], peak))

        def ours(name):
            keep(("memberdesk", name), run(plain_c, [program], workdir, answers[name]))

        for _ in range(runs):
            for name in C_RUNS:
                ours(name)
                keep(("C", name), run(plain_c, [plain_c] + C_RUNS[name], workdir, empty))
            ours("import+table")
        # Typing every member takes long and has no C counterpart: a few tries.
        for _ in range(min(runs, 3)):
            ours("typed entry")

        same = {}
        for who, argv in (("memberdesk", [program]), ("C", [plain_c] + C_RUNS["import+export"])):
            run(plain_c, argv, workdir, answers["import+export"])
            same[who] = filecmp.cmp(members, os.path.join(workdir, COPIES[who]), shallow=False)
    return best, same


def export_step(best, who):
    return max(best[(who, "import+export")][0] - best[(who, "import")][0], 0.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=DEFAULT_PROGRAM)
    parser.add_argument("--runs", type=int, default=7, help="tries of each run (default 7)")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        sys.exit(f"no program at {program}: build it first (cmake --workflow --preset default)")

    failures = []
    results = {}
    with tempfile.TemporaryDirectory(prefix="memberdesk-bench-c-") as builddir:
        plain_c = build_plain_c(builddir)
        for count in SIZES:
            best, same = measure(program, plain_c, count, args.runs)
            results[count] = best
            for who, whole in same.items():
                if not whole:
                    failures.append(f"the copy {who} made of {count:,} members differs "
                                    f"from the file it read")

    print(f"fastest of {args.runs} runs, processor time; peak resident memory")
    print(f"{'members':>9} {'':>10} {'memberdesk':>11} {'plain C':>9} {'ratio':>6}")
    for count, best in results.items():
        rows = [
            ("import", best[("memberdesk", "import")][0], best[("C", "import")][0], TIME_FACTOR,
             "s"),
            ("export", export_step(best, "memberdesk"), export_step(best, "C"), TIME_FACTOR, "s"),
            ("memory", best[("memberdesk", "import")][1] / 2**20,
             best[("C", "import")][1] / 2**20, MEMORY_FACTOR, "MiB"),
            ("memory+exp", best[("memberdesk", "import+export")][1] / 2**20,
             best[("C", "import+export")][1] / 2**20, MEMORY_FACTOR, "MiB"),
        ]
        for name, ours, theirs, bound, unit in rows:
            ratio = ours / max(theirs, 0.005)  # below 5 ms a ratio is noise
            print(f"{count:>9,} {name:>10} {ours:>9.3f}{unit:<3}{theirs:>7.3f}{unit:<3}"
                  f"{ratio:>5.2f}")
            if ratio > bound:
                failures.append(f"{name} of {count:,} members: {ratio:.2f} times plain C "
                                f"(> {bound})")

    small, large = (results[n] for n in SIZES)
    print(f"\nmemberdesk, growth from {SIZES[0]:,} to {SIZES[1]:,} members")
    for name in LINEAR_RUNS:
        a, b = small[("memberdesk", name)][0], large[("memberdesk", name)][0]
        ratio = b / max(a, 0.005)
        print(f"{name:>14} {a:>8.3f}s {b:>8.3f}s   {ratio:.2f}")
        if ratio > LINEAR_FACTOR:
            failures.append(f"the run '{name}' grows faster than linearly "
                            f"({ratio:.2f} > {LINEAR_FACTOR})")

    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print(f"within {TIME_FACTOR} times plain C in time and {MEMORY_FACTOR} in memory, "
              f"linear growth, same file back")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
