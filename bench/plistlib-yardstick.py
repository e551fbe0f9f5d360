#!/usr/bin/env python3
"""The yardstick of opening and saving a document: Python's plistlib reading
and writing the same "doc.thread" (made by
`TL_BENCH_KEEP_ARCHIVE=/tmp/doc.thread bench_document_package
--benchmark_filter=Save`). Prints the best of a few runs of each, in
processor and wall time, and the peak memory of a process that only reads
or only writes. Not run by CI."""

import plistlib
import resource
import subprocess
import sys
import time


def measure(action, path, runs):
    best_wall = best_cpu = float("inf")
    for _ in range(runs):
        with open(path, "rb") as f:
            data = f.read()
        tree = plistlib.loads(data) if action == "write" else None
        wall, cpu = time.perf_counter(), time.process_time()
        if action == "read":
            plistlib.loads(data)
        else:
            plistlib.dumps(tree, fmt=plistlib.FMT_XML)
        best_wall = min(best_wall, time.perf_counter() - wall)
        best_cpu = min(best_cpu, time.process_time() - cpu)
    return best_wall, best_cpu


def peak(action, path):
    """Peak memory (MiB) of a fresh process that reads, or reads and writes."""
    code = ("import plistlib,resource;d=open(%r,'rb').read();t=plistlib.loads(d);" % path
            + ("plistlib.dumps(t,fmt=plistlib.FMT_XML);" if action == "write" else "")
            + "print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)")
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    return int(out.stdout) / 1024


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: plistlib-yardstick.py doc.thread [runs]")
    path = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    for action in ("read", "write"):
        wall, cpu = measure(action, path, runs)
        print("plistlib %-5s wall %7.1f ms  cpu %7.1f ms  peak %6.1f MiB"
              % (action, wall * 1000, cpu * 1000, peak(action, path)))


if __name__ == "__main__":
    main()
