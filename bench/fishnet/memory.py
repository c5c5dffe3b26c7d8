#!/usr/bin/env python3
"""Peak memory and time of `lumek-host fishnet` against the bare writer of the same text.

For K = 20, 40 and 60 (K by K neighbouring quadrilaterals of 50 by 50 elements: 1,002,001,
4,004,001 and 9,006,001 nodes) runs, ROUNDS times in turns, `lumek-host fishnet LAYOUT` of each
given build and `fishnet_bare_writer` (the text of one structured grid of the same nodes and
elements, written to a file), each as a process of its own, and prints the medians of the peak
resident memory (the kernel's maximum resident set of the process) and of the wall time, the
peak over the size of the text the program wrote, and each build's time over the bare writer's.

    bench/fishnet/memory.py [--rounds N] [--sizes K,K,...] BARE_WRITER LUMEK_HOST [LUMEK_HOST ...]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ELEMENTS = 50


def measure(command, output):
    """Runs command; returns (peak resident bytes, seconds, bytes of the file output)."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    error = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if process.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({process.returncode}): {error}")
    return usage.ru_maxrss * 1024, seconds, os.path.getsize(output)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--sizes", default="20,40,60")
    parser.add_argument("bare_writer")
    parser.add_argument("hosts", nargs="+")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        print(f"{'program':<44} {'nodes':>10} {'text MB':>8} {'peak MB':>8} {'peak/text':>9} {'time s':>7} {'time/bare':>9}")
        for k in (int(s) for s in args.sizes.split(",")):
            layout = os.path.join(work, f"layout-{k}.txt")
            subprocess.run([sys.executable, os.path.join(HERE, "make-layout.py"), str(k), str(ELEMENTS), layout], check=True)
            programs = [("bare writer", [args.bare_writer, str(k * ELEMENTS), os.path.join(work, "bare.txt")],
                         os.path.join(work, "bare.txt"))]
            for i, host in enumerate(args.hosts):
                out = os.path.join(work, f"out-{i}")
                programs.append((host, [host, "--out", out, "fishnet", layout], os.path.join(out, "fishnet-mesh.txt")))
            runs = {name: [] for name, _, _ in programs}
            for _ in range(args.rounds):
                for name, command, output in programs:
                    runs[name].append(measure(command, output))
            nodes = (k * ELEMENTS + 1) ** 2
            bare_time = statistics.median(r[1] for r in runs["bare writer"])
            for name, _, _ in programs:
                peak = statistics.median(r[0] for r in runs[name])
                seconds = statistics.median(r[1] for r in runs[name])
                text = runs[name][0][2]
                shown = name if len(name) <= 44 else "..." + name[-41:]
                print(f"{shown:<44} {nodes:>10} {text / 1e6:>8.1f} {peak / 1e6:>8.1f} {peak / text:>9.2f} "
                      f"{seconds:>7.3f} {seconds / bare_time:>9.2f}")
            outputs = {os.path.getsize(o) for n, _, o in programs if n != "bare writer"}
            if len(outputs) > 1:
                print("  (the builds wrote texts of different sizes)")


if __name__ == "__main__":
    main()
