#!/usr/bin/env python3
"""Time the first `./run fairway` on a fresh clone: configure, build the one
program, start it.  The time that counts is until the program's first output
(the golf menu on standard output; the build writes to standard error).

    bench/first_run.py [--worktree] [--runs N] [--bound SECONDS] [--program NAME]

--worktree copies the working tree (tracked and untracked files, not the
ignored ones) instead of cloning, to time changes not yet committed.
Prints the timings; exits 1 when a run reaches the program later than the
bound (10 s by default).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from fresh_copy import fresh_copy


def first_run(program, worktree):
    with tempfile.TemporaryDirectory(prefix="first-run-") as tmp:
        clone = os.path.join(tmp, "clone")
        os.makedirs(clone)
        fresh_copy(clone, worktree)
        with open(os.path.join(tmp, "stderr"), "w+b") as err:
            start = time.monotonic()
            proc = subprocess.Popen([os.path.join(clone, "run"), program], cwd=tmp,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=err)
            first = proc.stdout.read(1)
            reached = time.monotonic() - start
            proc.stdout.read()
            status = proc.wait()
            total = time.monotonic() - start
            err.seek(0)
            build_lines = err.read().decode(errors="replace").splitlines()
        if not first:
            sys.exit(f"{program} printed nothing (status {status}); ./run said:\n"
                     + "\n".join(build_lines[-20:]))
        return reached, total, status, len(build_lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--worktree", action="store_true")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--bound", type=float, default=10.0)
    parser.add_argument("--program", default="fairway")
    args = parser.parse_args()

    missed = False
    for run in range(1, args.runs + 1):
        reached, total, status, lines = first_run(args.program, args.worktree)
        verdict = "ok" if reached <= args.bound else f"MISSED the {args.bound:g} s bound"
        print(f"run {run}: {args.program} reached after {reached:.2f} s "
              f"(ended after {total:.2f} s, status {status}, {lines} lines of build "
              f"progress) - {verdict}")
        missed = missed or reached > args.bound
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
