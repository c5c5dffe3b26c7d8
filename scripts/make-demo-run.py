#!/usr/bin/env python3
"""Makes the demo's sample run: D5, D3 and D4 files on a FishNet mesh, from analytic fields.

The files are sample data made for the demo, not model output: a cross-section whose pressure
is hydrostatic below a sloping water table, whose saturation falls off above it, with a solute
plume that drifts downstream and spreads with time, and velocities at the element centroids.

    scripts/make-demo-run.py MESH_TEXT OUT_PREFIX

MESH_TEXT is the mesh text the FishNet command hands to the host (header, "N i x y" lines,
"E i n1 n2 n3 n4" lines); OUT_PREFIX names the files written: OUT_PREFIX.D5, .D3 and .D4.
"""
import math
import sys

PERIODS = [  # time step, elapsed time (s), pressure written, concentration written
    (10, 8.64e4, 1, 1),
    (20, 1.728e5, 1, 1),
    (40, 3.456e5, 1, 1),
    (80, 6.912e5, 1, 1),
    (160, 1.3824e6, 0, 1),
]
RHO, G = 1000.0, 9.81


def read_mesh(path):
    nodes, elements = [], []
    with open(path) as f:
        for line in f:
            fields = line.split()
            if fields and fields[0] == "N":
                nodes.append((float(fields[2]), float(fields[3])))
            elif fields and fields[0] == "E":
                elements.append(tuple(int(v) for v in fields[2:6]))
    return nodes, elements


def e10(v):
    text = "%10.3E" % v
    assert len(text) == 10, text
    return text


def fields(x, y, t, box):
    xmin, xmax, ymin, ymax = box
    length, height = xmax - xmin, ymax - ymin
    s, h = (x - xmin) / length, (y - ymin) / height
    water_table = 0.75 - 0.25 * s
    pressure = RHO * G * (water_table - h) * height
    saturation = 1.0 if pressure >= 0 else max(0.25, 1.0 + pressure / (RHO * G * 0.35 * height))
    days = t / 8.64e4
    cx = 0.15 + 0.035 * days ** 0.8
    cy = 0.55 - 0.01 * days ** 0.7
    sx = 0.05 + 0.02 * math.sqrt(days)
    sy = 0.04 + 0.012 * math.sqrt(days)
    concentration = 0.0357 * math.exp(-((s - cx) ** 2 / (2 * sx * sx) + (h - cy) ** 2 / (2 * sy * sy)))
    concentration /= 1 + 0.15 * days ** 0.5
    return pressure, concentration, saturation


def velocity(x, y, box):
    xmin, xmax, ymin, ymax = box
    s, h = (x - xmin) / (xmax - xmin), (y - ymin) / (ymax - ymin)
    wet = 1.0 if h < 0.75 - 0.25 * s else 0.25
    vx = 2.0e-6 * (1.0 + 0.4 * math.sin(math.pi * h)) * wet
    vy = -0.6e-6 * s * math.sin(math.pi * h) * wet
    return vx, vy


def write_d5(path, nodes, elements):
    nn, ne = len(nodes), len(elements)
    lines = [
        "LUMEK SOLUTE TRANSPORT",
        "Sample run made for the lumek-host demo (analytic fields, not model output)",
        "Cross-section with a sloping water table and a spreading solute plume",
        "".join("%5d" % v for v in (nn, ne, 0, 0, 0, 0, 0, 0, 0, 0)),
        "".join("%5d" % v for v in (1, 0, 0, 0, 1)),
        e10(0.0) + "%15.6E" % 0.1,
        "%5d" % 160 + "%15.6E" % 8.64e3 + "%15.6E" % 1.4e6 + "%10d" % 9999 + e10(1.0) + "%15.6E" % 8.64e4
        + "%5d" % 1 + "%5d" % 1,
        "".join("%5d" % v for v in (0, 0, 0, 0, 0, 0, 0, 0)),
        "%10d" % 10 + e10(1.0e-3) + e10(1.0e-3),
        "".join(e10(v) for v in (4.47e-10, 4186.0, 700.0, 1000.0, 0.0, 1.0e-9, 1.0e-3)),
        "".join(e10(v) for v in (0.0, 840.0, 2600.0, 3.5)),
        "NONE      " + e10(0.0) + e10(0.0),
        "".join(e10(v) for v in (0.0, 0.0, 0.0, 0.0)),
        e10(0.0) + e10(-9.81),
        "     " + "     " + "".join(e10(v) for v in (1.0, 1.0, 1.0, 1.0)),
    ]
    for n, (x, y) in enumerate(nodes, 1):
        lines.append("%5d" % n + "    0" + e10(x) + e10(y))
    lines.append(" " * 10 + "".join(e10(v) for v in (1.0, 1.0, 1.0, 1.0, 1.0, 1.0)))
    for e in range(1, ne + 1):
        lines.append("%10d" % e + "     ")
    for e, corners in enumerate(elements, 1):
        lines.append("%6d" % e + "".join("%6d" % c for c in corners))
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_d3(path, nodes, box):
    out = [
        "## LUMEK nodal results (sample run made for the lumek-host demo)",
        "## pressure, concentration and saturation at the nodes",
        "##",
        "## %d nodes" % len(nodes),
        "## %d result periods" % len(PERIODS),
        "##",
        "##   time   pressure  concentration  time step",
    ]
    for step, time, p_flag, c_flag in PERIODS:
        out.append("## %.6E %d %d %d" % (time, p_flag, c_flag, step))
    for index, (step, time, _, _) in enumerate(PERIODS):
        out.append("# period at time step %d" % step)
        out.append("#   node  x  y  pressure  concentration  saturation")
        for n, (x, y) in enumerate(nodes, 1):
            p, c, s = fields(x, y, time, box)
            out.append("%d %.6E %.6E %.6E %.6E %.6E" % (n, x, y, p, c, s))
        if index < len(PERIODS) - 1:
            out.append("#")
            out.append("#")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def write_d4(path, nodes, elements, box):
    out = [
        "## LUMEK velocities (sample run made for the lumek-host demo)",
        "## x and y velocity at the element centroids",
        "##",
        "## %d elements" % len(elements),
        "## %d result periods" % len(PERIODS),
    ]
    centroids = [(sum(nodes[c - 1][0] for c in e) / 4, sum(nodes[c - 1][1] for c in e) / 4) for e in elements]
    for index, (step, time, _, _) in enumerate(PERIODS):
        out.append("# period at time step %d" % step)
        for k, (x, y) in enumerate(centroids, 1):
            growth = 1.0 + 0.1 * math.log10(1 + time / 8.64e4)
            vx, vy = velocity(x, y, box)
            out.append("%d %.6E %.6E %.6E %.6E" % (k, x, y, vx * growth, vy * growth))
        if index < len(PERIODS) - 1:
            out.append("#")
            out.append("#")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    nodes, elements = read_mesh(sys.argv[1])
    xs, ys = [x for x, _ in nodes], [y for _, y in nodes]
    box = (min(xs), max(xs), min(ys), max(ys))
    write_d5(sys.argv[2] + ".D5", nodes, elements)
    write_d3(sys.argv[2] + ".D3", nodes, box)
    write_d4(sys.argv[2] + ".D4", nodes, elements, box)


if __name__ == "__main__":
    main()
