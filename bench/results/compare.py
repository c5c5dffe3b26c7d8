#!/usr/bin/python3
"""Reads the data lines of a D3 file with pandas.read_csv (whitespace separator) and with
numpy.loadtxt, and prints their rates in MB/s of the whole file. Neither reads D exponents or
exponents without a letter, so only the E form is given to them.

    /usr/bin/python3 bench/results/compare.py build/results-bench/big/bigE.D3
"""
import os
import sys
import time

import numpy
import pandas


def timed(read, path):
    start = time.perf_counter()
    table = read(path)
    seconds = time.perf_counter() - start
    return seconds, table.shape


def main():
    path = sys.argv[1]
    megabytes = os.path.getsize(path) / 1e6
    readers = [
        ("pandas.read_csv", lambda p: pandas.read_csv(p, sep=r"\s+", comment="#", header=None, engine="c")),
        ("numpy.loadtxt", lambda p: numpy.loadtxt(p, comments="#")),
    ]
    for name, read in readers:
        seconds, shape = timed(read, path)
        print("%-16s %8.2f s %8.1f MB/s  rows %d columns %d" % (name, seconds, megabytes / seconds, shape[0], shape[1]))


if __name__ == "__main__":
    main()
