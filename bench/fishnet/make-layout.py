#!/usr/bin/env python3
"""Writes a FishNet layout: K by K neighbouring quadrilaterals, each asking for E by E elements,
on a square of side 1000; the mesh has (K*E + 1)^2 nodes."""
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make-layout.py K E FILE")
    k, e, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    side = 1000.0 / k
    with open(path, "w") as out:
        out.write(f"# {k} x {k} quadrilaterals of {e} x {e} elements\n")
        for i in range(k):
            for j in range(k):
                x0, y0 = j * side, i * side
                corners = [(x0, y0), (x0 + side, y0), (x0 + side, y0 + side), (x0, y0 + side), (x0, y0)]
                out.write(f"5 {e} {e}\n")
                out.writelines(f"{x:.10g} {y:.10g}\n" for x, y in corners)


if __name__ == "__main__":
    main()
