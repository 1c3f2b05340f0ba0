#!/usr/bin/env python3
"""Time the README's quick per-user install on a fresh clone: configure
(Ninja, Release, tests off), build, install into a prefix of its own, then
start the installed atelier once.

    bench/user_install.py [--worktree] [--runs N] [--bound SECONDS] [--make]

--worktree copies the working tree (tracked and untracked files, not the
ignored ones) instead of cloning, to time changes not yet committed.
--make uses the default generator with a parallel build instead of Ninja,
the README's other route.  Prints each step's time; exits 1 when a run
takes longer than the bound (60 s by default) from the configure to the
end of the install.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from fresh_copy import fresh_copy


def steps(clone, prefix, make):
    """The README's commands, as a user types them in the clone."""
    generator = [] if make else ["-G", "Ninja"]
    parallel = ["--parallel", str(os.cpu_count() or 1)] if make else []
    return [
        ("configure", ["cmake", "-S", ".", "-B", "build/user", *generator,
                       "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF",
                       f"-DCMAKE_INSTALL_PREFIX={prefix}"]),
        ("build", ["cmake", "--build", "build/user", *parallel]),
        ("install", ["cmake", "--install", "build/user"]),
    ]


def one_install(worktree, make):
    with tempfile.TemporaryDirectory(prefix="user-install-") as tmp:
        clone = os.path.join(tmp, "clone")
        prefix = os.path.join(tmp, "home", ".local")
        os.makedirs(clone)
        fresh_copy(clone, worktree)
        times = []
        with open(os.path.join(tmp, "log"), "w+b") as log:
            for name, command in steps(clone, prefix, make):
                start = time.monotonic()
                status = subprocess.run(command, cwd=clone, stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=subprocess.STDOUT).returncode
                times.append((name, time.monotonic() - start))
                if status != 0:
                    log.seek(0)
                    tail = log.read().decode(errors="replace").splitlines()[-20:]
                    sys.exit(f"{name} failed (status {status}):\n" + "\n".join(tail))
        listed = subprocess.run([os.path.join(prefix, "bin", "atelier")], capture_output=True,
                                text=True)
        if listed.returncode != 0 or "fairway" not in listed.stdout:
            sys.exit(f"the installed atelier did not list the programs (status "
                     f"{listed.returncode}): {listed.stderr[:300]}")
        return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--worktree", action="store_true")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--bound", type=float, default=60.0)
    parser.add_argument("--make", action="store_true")
    args = parser.parse_args()

    route = "default generator, parallel build" if args.make else "Ninja"
    missed = False
    for run in range(1, args.runs + 1):
        times = one_install(args.worktree, args.make)
        total = sum(seconds for _, seconds in times)
        verdict = "ok" if total <= args.bound else f"MISSED the {args.bound:g} s bound"
        detail = ", ".join(f"{name} {seconds:.1f} s" for name, seconds in times)
        print(f"run {run} ({route}, {os.cpu_count()} cores): {total:.1f} s ({detail}) - {verdict}")
        missed = missed or total > args.bound
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
