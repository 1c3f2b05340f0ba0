"""A fresh copy of the workspace for the benchmarks that time a new user's
first steps: a clone of what is committed, or with worktree=True a copy of
the working tree (uncommitted changes included), to time them before a commit.
"""
import os
import shutil
import subprocess

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fresh_copy(dest, worktree):
    if not worktree:
        subprocess.run(["git", "clone", "--quiet", HERE, dest], check=True)
        return
    files = subprocess.run(
        ["git", "-C", HERE, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True).stdout.split(b"\0")
    for name in filter(None, (f.decode() for f in files)):
        source = os.path.join(HERE, name)
        if not os.path.lexists(source):  # deleted but not yet committed
            continue
        target = os.path.join(dest, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(source, target, follow_symlinks=False)
