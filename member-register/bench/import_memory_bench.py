#!/usr/bin/env python3
"""Peak memory of memberdesk's import on a file of mostly blank lines.

    member-register/bench/import_memory_bench.py [path/to/memberdesk]

The import reads its file as a stream: its peak memory grows with the
members it holds, not with the size of the file.  The script writes one
member in the middle of 500 MB of blank lines (and, for comparison, of 5 MB),
imports the file, shows the table, and measures the peak resident size of the
program (wait4).  The member must come back, on the line where it stands,
and the large file must import within 32 MiB.  Exits with status 1 when not.
"""

import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PROGRAM = os.path.join(HERE, "..", "..", "build", "default", "bin", "memberdesk")
SIZES = (5_000_000, 500_000_000)
LIMIT_BYTES = 32 * 1024 * 1024
MEMBER = b"12 Dupont Jean 5 3 1991 2 NATATION TENNIS \n"
ROW = "║              Dupont║                Jean║ 5/ 3/1991║Natation Tennis "


def write_file(path, size):
    """`size` bytes of blank lines with the member in the middle, and the
    member's line number."""
    chunk = b"\n" * (1 << 20)
    half = size // 2
    with open(path, "wb") as f:
        for _ in range(half // len(chunk)):
            f.write(chunk)
        f.write(b"\n" * (half % len(chunk)))
        f.write(MEMBER)
        rest = size - half
        for _ in range(rest // len(chunk)):
            f.write(chunk)
        f.write(b"\n" * (rest % len(chunk)))
    return half + 1


def measure(program, workdir):
    """Peak resident bytes, seconds and standard output of one import."""
    start = time.monotonic()
    child = subprocess.Popen([program], cwd=workdir, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE)
    # The answers are short and so is the output: no pipe can fill up.  The
    # child is reaped here with wait4, for its own resource usage.
    child.stdin.write("c\nmembres\nl\nq\n".encode())
    child.stdin.close()
    out = child.stdout.read()
    child.stdout.close()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss * 1024, time.monotonic() - start, out.decode(), child.returncode


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_PROGRAM)
    if not os.access(program, os.X_OK):
        sys.exit(f"no program at {program}: build it first (cmake --workflow --preset default)")
    failures = []
    with tempfile.TemporaryDirectory(prefix="memberdesk-memory-") as workdir:
        path = os.path.join(workdir, "membres.txt")
        for size in SIZES:
            write_file(path, size)
            peak, seconds, out, status = measure(program, workdir)
            print(f"{size / 1e6:>6.0f} MB of blank lines: peak {peak / 2**20:6.1f} MiB, "
                  f"{seconds:5.2f}s")
            if status != 0 or ROW not in out:
                failures.append(f"the member of the {size / 1e6:.0f} MB file did not come back "
                                f"(status {status})")
            if size == SIZES[-1] and peak > LIMIT_BYTES:
                failures.append(f"peak {peak / 2**20:.1f} MiB over {LIMIT_BYTES / 2**20:.0f} MiB")
            os.remove(path)
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("the import streams: 500 MB of file within 32 MiB")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
