#!/usr/bin/env python3
"""Speed and memory of the bitmap tools on a large bitmap, against cp.

Makes a 256-colour bitmap of 256 MiB (and the run-length packed file of the
same picture), large enough that the few milliseconds any process spends
starting weigh little, then times each tool against cp writing as much:
  bitmaptint         on the bitmap,
  bitmapsqueeze d    on the packed file (its output must be the bitmap again),
  bitmapsqueeze c    on the bitmap.
A tool puts its output in place only once the bytes are on disk (it syncs
the new file, renames it over the old one and syncs the directory), which cp
leaves to the kernel for later: the reference is therefore cp followed by
the same two syncs, timed here (plain cp's time is shown beside it).
The runs alternate, cp then the tool, and each pair gives one ratio of the
tool's time to cp's, so that a machine busier at one moment than another
weighs on both sides of a pair alike; the verdict takes the median ratio.
Ends with status 1 when a tool's median ratio is above 1.1, when it uses
16 MiB of memory or more, or when its output is wrong.

Then a sparse bitmap of 4 GiB (its headers, its palette and a hole), copied
once by cp and by each copier: the copies must keep the hole as cp does (no
more than 1 MiB more on disk than cp's) and take no longer than a second.

    bitmap-tools/bench/bench.py [--bin build/default/bin] [--mib 256] [--runs 11]
                                [--sparse-gib 4]
"""

import argparse
import filecmp
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

TIME_FACTOR = 1.1
MEMORY_LIMIT_KIB = 16 * 1024
SPARSE_EXTRA_BYTES = 1024 * 1024
SPARSE_SECONDS = 1.0


def headers(pixel_bytes, compression):
    width = 4096
    height = pixel_bytes // width
    file_header = b"BM" + struct.pack("<III", 1078 + pixel_bytes, 0, 1078)
    info = struct.pack("<IIIHHIIIIII", 40, width, height, 1, 8, compression, pixel_bytes,
                       2835, 2835, 256, 0)
    palette = b"".join(bytes((i, 255 - i, i * 7 % 256, 0)) for i in range(256))
    return file_header + info + palette


def runs_of(lengths_and_values):
    runs = bytearray()
    pixels = bytearray()
    for length, value in lengths_and_values:
        runs += bytes((length, value))
        pixels += bytes((value,)) * length
    return bytes(runs), bytes(pixels)


def picture(pixel_bytes):
    """Pixel bytes made of runs of irregular lengths, and those runs."""
    seed = 12345
    segment = []
    for _ in range(4096):
        seed = (seed * 1103515245 + 12345) % 2**31
        segment.append((1 + seed % 255, (seed >> 8) % 256))
    seg_runs, seg_pixels = runs_of(segment)
    whole = pixel_bytes // len(seg_pixels)
    rest = pixel_bytes - whole * len(seg_pixels)
    tail = []
    for length, value in segment:
        if rest == 0:
            break
        tail.append((min(length, rest), value))
        rest -= tail[-1][0]
    tail_runs, tail_pixels = runs_of(tail)
    return seg_pixels * whole + tail_pixels, seg_runs * whole + tail_runs


GNU_TIME = "/usr/bin/time"


def measure(command, cwd):
    """Wall time in seconds and peak resident memory in KiB of one run.

    The peak comes from /usr/bin/time -v: a child forked by this script would
    inherit the script's own peak in its accounting.  Without /usr/bin/time,
    the child's VmHWM is sampled while it runs (a close lower bound)."""
    if os.access(GNU_TIME, os.X_OK):
        start = time.perf_counter()
        done = subprocess.run([GNU_TIME, "-v"] + command, cwd=cwd, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
        elapsed = time.perf_counter() - start
        if done.returncode != 0:
            sys.exit(f"{' '.join(command)} ended with status {done.returncode}:\n{done.stderr}")
        for line in done.stderr.splitlines():
            if "Maximum resident set size" in line:
                return elapsed, int(line.rsplit(":", 1)[1])
        sys.exit(f"no peak memory in the report of {GNU_TIME}:\n{done.stderr}")
    start = time.perf_counter()
    child = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL)
    peak = 0
    while child.poll() is None:
        try:
            with open(f"/proc/{child.pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]))
        except OSError:
            pass
        time.sleep(0.001)
    elapsed = time.perf_counter() - start
    if child.returncode != 0:
        sys.exit(f"{' '.join(command)} ended with status {child.returncode}")
    return elapsed, peak


def measure_cp(work):
    """Wall time of cp, of cp with its copy and the directory synced after it."""
    elapsed, _ = measure(["cp", "image.bmp", "cp.bmp"], work)
    start = time.perf_counter()
    for name, flags in (("cp.bmp", os.O_RDONLY), (".", os.O_RDONLY | os.O_DIRECTORY)):
        fd = os.open(os.path.join(work, name), flags)
        try:
            os.fsync(fd)
        finally:
            os.close(fd)
    return elapsed, elapsed + time.perf_counter() - start


def sparse_copies(work, tint, squeeze, gib):
    """One copy each of a sparse bitmap: its time and what it takes on disk."""
    size = gib * 2**30
    with open(os.path.join(work, "creux.bmp"), "wb") as f:
        # Past 4 GiB the 32-bit fields cannot say the size: the picture of 4 GiB
        # less one byte is described, the tools reading the file to its end.
        f.write(headers(min(size, 2**32 - 1) - 1078, 0))
        f.truncate(size)
    os.link(os.path.join(work, "creux.bmp"), os.path.join(work, "creuxRLE.bmp"))
    on_disk = lambda name: os.stat(os.path.join(work, name)).st_blocks * 512
    if on_disk("creux.bmp") > SPARSE_EXTRA_BYTES:
        print(f"sparse bitmap: skipped, the file system of {work} keeps no holes")
        return True
    cp_time, _ = measure(["cp", "creux.bmp", "cp-creux.bmp"], work)
    print(f"sparse bitmap: {gib} GiB, {on_disk('creux.bmp') / 2**10:.0f} KiB on disk; "
          f"cp: {cp_time:.3f} s, {on_disk('cp-creux.bmp') / 2**10:.0f} KiB")
    ok = True
    for name, command, output in (("bitmaptint", [tint, "creux.bmp", "rouge-creux.bmp"],
                                   "rouge-creux.bmp"),
                                  ("bitmapsqueeze c", [squeeze, "c", "creux", "copie-creux.bmp"],
                                   "copie-creux.bmp")):
        elapsed, _ = measure(command, work)
        good = (elapsed <= SPARSE_SECONDS
                and on_disk(output) <= on_disk("cp-creux.bmp") + SPARSE_EXTRA_BYTES
                and os.path.getsize(os.path.join(work, output)) == size)
        ok = ok and good
        print(f"{name:<16} {elapsed:7.3f} s {on_disk(output) / 2**10:9.0f} KiB  "
              f"{'ok' if good else 'TOO SLOW, HOLE FILLED OR WRONG SIZE'}")
        os.unlink(os.path.join(work, output))
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(REPO, "build", "default", "bin"),
                        help="directory of the built programs")
    parser.add_argument("--mib", type=int, default=256, help="size of the bitmap in MiB")
    parser.add_argument("--runs", type=int, default=11, help="pairs of runs for each tool")
    parser.add_argument("--sparse-gib", type=int, default=4,
                        help="size of the sparse bitmap in GiB (0: none)")
    parser.add_argument("--dir", default=None, help="where to make the files (a fresh "
                        "temporary directory by default)")
    args = parser.parse_args()

    # The commands run in the work directory: the programs are named from anywhere.
    tint = os.path.abspath(os.path.join(args.bin, "bitmaptint"))
    squeeze = os.path.abspath(os.path.join(args.bin, "bitmapsqueeze"))
    for program in (tint, squeeze):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is not built")

    work = tempfile.mkdtemp(prefix="bitmap-bench-", dir=args.dir)
    try:
        pixel_bytes = args.mib * 1024 * 1024 - 1078
        pixels, runs = picture(pixel_bytes)
        with open(os.path.join(work, "image.bmp"), "wb") as f:
            f.write(headers(pixel_bytes, 0))
            f.write(pixels)
        with open(os.path.join(work, "packed.bmp"), "wb") as f:
            f.write(headers(pixel_bytes, 1))
            f.write(runs)
        # Mode c reads <name>RLE.bmp: the same bitmap under that name.
        os.link(os.path.join(work, "image.bmp"), os.path.join(work, "imageRLE.bmp"))
        del pixels, runs
        print(f"bitmap: {args.mib} MiB; packed file: "
              f"{os.path.getsize(os.path.join(work, 'packed.bmp')) / 2**20:.1f} MiB; "
              f"{args.runs} pairs of runs per tool")

        tools = [
            ("bitmaptint", [tint, "image.bmp", "rouge.bmp"]),
            ("bitmapsqueeze d", [squeeze, "d", "packed.bmp", "plain.bmp"]),
            ("bitmapsqueeze c", [squeeze, "c", "image", "copie.bmp"]),
        ]
        results = {}
        for name, command in tools:
            plain, synced, times, ratios, plain_ratios, peak = [], [], [], [], [], 0
            for _ in range(args.runs):
                cp_time, cp_synced = measure_cp(work)
                elapsed, run_peak = measure(command, work)
                plain.append(cp_time)
                synced.append(cp_synced)
                times.append(elapsed)
                ratios.append(elapsed / cp_synced)
                plain_ratios.append(elapsed / cp_time)
                peak = max(peak, run_peak)
            results[name] = [statistics.median(v) for v in
                             (plain, synced, times, plain_ratios, ratios)] + [peak]

        # The outputs are checked too: a fast tool that copies wrongly is no use.
        same = lambda a, b: filecmp.cmp(os.path.join(work, a), os.path.join(work, b),
                                        shallow=False)
        checks = {"bitmapsqueeze d": same("plain.bmp", "image.bmp"),
                  "bitmapsqueeze c": same("copie.bmp", "image.bmp"),
                  "bitmaptint": os.path.getsize(os.path.join(work, "rouge.bmp"))
                  == os.path.getsize(os.path.join(work, "image.bmp"))}

        ok = True
        print("medians over the pairs; the verdict is on 'x cp+sync'")
        print(f"{'command':<16} {'cp s':>7} {'cp+sync':>8} {'tool s':>7} {'x cp':>6} "
              f"{'x cp+sync':>9} {'peak MiB':>9}  verdict")
        for name, _ in tools:
            cp_time, cp_synced, elapsed, plain_ratio, ratio, peak = results[name]
            good = ratio <= TIME_FACTOR and peak < MEMORY_LIMIT_KIB and checks[name]
            verdict = "ok" if good else "TOO SLOW, TOO BIG OR WRONG"
            ok = ok and good
            print(f"{name:<16} {cp_time:7.3f} {cp_synced:8.3f} {elapsed:7.3f} {plain_ratio:6.2f} "
                  f"{ratio:9.2f} {peak / 1024:9.1f}  {verdict}")
        if args.sparse_gib > 0:
            ok = sparse_copies(work, tint, squeeze, args.sparse_gib) and ok
        return 0 if ok else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
