#!/usr/bin/env python3
"""Reads the time series of `lumek-host postproc --vtk` back with the VTK library and compares
every number, bit for bit, with what the simulated host received (its ASCII grids
postproc-d3.vtu and postproc-d4.vtu, written with 17 significant digits by separate code): the
collection's time steps and files, point and cell counts, cell types and corners, coordinates,
array names, values. Runs on the demo and on a two-period run made here whose second period has
no concentration, and on that run under names of every kind (Latin-1, control characters, valid
UTF-8, quotes, ampersands): each collection is UTF-8 that the XML parser and the VTK collection
reader take, and names grids that are there. Checks that a time series that cannot be written
fails the command and leaves nothing behind.

    check_series.py LUMEK_HOST WORK_FOLDER

Exits 77 (skipped) when Python's VTK module is missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

SKIP = 77

try:
    from vtkmodules.vtkCommonCore import vtkCommand, vtkObject
    from vtkmodules.vtkCommonExecutionModel import vtkStreamingDemandDrivenPipeline
    from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader
except ImportError as error:
    print("SKIP: Python's VTK module is missing (Debian package python3-vtk9): %s" % error)
    sys.exit(SKIP)

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "bench", "results"))
import generate_run  # noqa: E402  (writes a valid D5 file for a grid of nodes)

VTK_QUAD = 9
VTK_DOUBLE = 11
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def bits(value):
    return struct.pack("<d", value)


def parse_ascii_grid(path):
    """The points and named point arrays of an ASCII grid of the simulated host, and its cells."""
    root = ET.parse(path).getroot()
    piece = root.find("UnstructuredGrid/Piece")
    coordinates = [float(v) for v in piece.find("Points/DataArray").text.split()]
    points = [tuple(coordinates[i:i + 3]) for i in range(0, len(coordinates), 3)]
    cells = {}
    for array in piece.find("Cells"):
        cells[array.get("Name")] = [int(v) for v in array.text.split()]
    arrays = {}
    for array in piece.find("PointData"):
        arrays[array.get("Name")] = [float(v) for v in (array.text or "").split()]
    return points, cells, arrays


def host_periods(d3_arrays, d4_arrays):
    """{time step: {"nodal": {variable: values}, "velocity": (x values, y values)}}"""
    periods = {}
    for name, values in d3_arrays.items():
        _, step, variable = name.split(" ", 2)
        periods.setdefault(int(step), {"nodal": {}, "velocity": None})["nodal"][variable] = values
    for name, values in d4_arrays.items():
        _, step, component = name.split(" ", 2)
        if component == "XVelocity":
            y = d4_arrays[name.replace("XVelocity", "YVelocity")]
            periods.setdefault(int(step), {"nodal": {}, "velocity": None})["velocity"] = (values, y)
    return periods


def read_grid(path):
    errors = []
    reader = vtkXMLUnstructuredGridReader()
    reader.AddObserver(vtkCommand.ErrorEvent, lambda caller, event: errors.append(event))
    reader.GetExecutive().AddObserver(vtkCommand.ErrorEvent, lambda caller, event: errors.append(event))
    reader.SetFileName(path)
    reader.Update()
    return reader.GetOutput(), errors


def same_values(array, columns):
    """Whether array holds the values of columns (one list per component), bit for bit."""
    count = len(columns[0])
    if array.GetNumberOfTuples() != count or array.GetNumberOfComponents() != len(columns):
        return False
    return all(bits(array.GetComponent(i, c)) == bits(column[i]) for i in range(count) for c, column in enumerate(columns))


def check_series(label, folder, run, expect_steps=None, expect_missing=()):
    """Compares folder/run.pvd with the host's ASCII grids in folder."""
    collection = os.path.join(folder, run + ".pvd")
    if not check(os.path.isfile(collection), "%s: %s is missing" % (label, collection)):
        return
    points, cells, d3_arrays = parse_ascii_grid(os.path.join(folder, "postproc-d3.vtu"))
    _, _, d4_arrays = parse_ascii_grid(os.path.join(folder, "postproc-d4.vtu"))
    periods = host_periods(d3_arrays, d4_arrays)
    triangles = cells["connectivity"]
    quads = len(triangles) // 6

    datasets = ET.parse(collection).getroot().findall("Collection/DataSet")
    steps = [int(d.get("timestep")) for d in datasets]
    check(steps == sorted(periods), "%s: time steps %s, the host received %s" % (label, steps, sorted(periods)))
    if expect_steps is not None:
        check(steps == expect_steps, "%s: time steps %s, expected %s" % (label, steps, expect_steps))
    for dataset in datasets:
        step = int(dataset.get("timestep"))
        where = "%s, time step %d" % (label, step)
        grid, errors = read_grid(os.path.join(folder, dataset.get("file")))
        if not check(not errors, "%s: the VTK reader reported errors" % where):
            continue
        check(grid.GetNumberOfPoints() == len(points), "%s: %d points" % (where, grid.GetNumberOfPoints()))
        check(grid.GetNumberOfCells() == quads, "%s: %d cells for %d quadrilaterals" % (where, grid.GetNumberOfCells(), quads))
        vtk_points = grid.GetPoints()
        check(vtk_points.GetDataType() == VTK_DOUBLE, "%s: points are not Float64" % where)
        check(all(bits(c) == bits(e) for n in range(min(len(points), grid.GetNumberOfPoints()))
                  for c, e in zip(vtk_points.GetPoint(n), points[n])), "%s: point coordinates differ" % where)
        for q in range(min(quads, grid.GetNumberOfCells())):
            ids = grid.GetCell(q).GetPointIds()
            corners = [ids.GetId(k) for k in range(ids.GetNumberOfIds())]
            first, second = triangles[6 * q:6 * q + 3], triangles[6 * q + 3:6 * q + 6]
            if not (check(grid.GetCellType(q) == VTK_QUAD, "%s: cell %d has type %d" % (where, q, grid.GetCellType(q)))
                    and check(corners == first + [second[1]] and second[0] == first[2] and second[2] == first[0],
                              "%s: cell %d has corners %s, triangles %s %s" % (where, q, corners, first, second))):
                break

        host = periods.get(step, {"nodal": {}, "velocity": None})
        point_data = grid.GetPointData()
        names = sorted(point_data.GetArrayName(i) for i in range(point_data.GetNumberOfArrays()))
        check(names == sorted(host["nodal"]), "%s: point arrays %s, the host received %s" % (where, names, sorted(host["nodal"])))
        for missing in expect_missing:
            check(step not in missing[1] or missing[0] not in names, "%s: has %s" % (where, missing[0]))
        for name, values in host["nodal"].items():
            array = point_data.GetArray(name)
            if check(array is not None and array.GetDataType() == VTK_DOUBLE and array.GetNumberOfComponents() == 1,
                     "%s: no Float64 point array %s" % (where, name)):
                check(same_values(array, [values]), "%s: %s differs from what the host received" % (where, name))

        cell_data = grid.GetCellData()
        cell_names = [cell_data.GetArrayName(i) for i in range(cell_data.GetNumberOfArrays())]
        check(cell_names == (["Velocity"] if host["velocity"] else []), "%s: cell arrays %s" % (where, cell_names))
        if host["velocity"] and "Velocity" in cell_names:
            velocity = cell_data.GetArray("Velocity")
            x, y = host["velocity"]
            check(len(x) == quads, "%s: %d velocities for %d cells" % (where, len(x), quads))
            check(velocity.GetNumberOfComponents() == 3 and velocity.GetDataType() == VTK_DOUBLE,
                  "%s: Velocity is not a 3-component Float64 array" % where)
            check(same_values(velocity, [x, y, [0.0] * len(x)]), "%s: Velocity differs from what the host received" % where)


def run(command, **kw):
    return subprocess.run(command, capture_output=True, text=True, **kw)


def write_two_period_run(folder):
    """A 4 x 3 grid of nodes (6 elements) with two periods; the second has no concentration. The
    values include a negative zero, a subnormal number and numbers that need 17 digits."""
    columns, rows = 4, 3
    nodes, elements = columns * rows, (columns - 1) * (rows - 1)
    os.makedirs(folder, exist_ok=True)
    generate_run.write_d5(os.path.join(folder, "two.D5"), columns, rows, 30.0, 20.0)
    specials = ["-0.0", "4.9406564584124654E-324", "0.10000000000000001", "1.7976931348623157E+308",
                "-2.2250738585072014E-308", "123456.78901234567"]
    d3 = ["## nodal", "## two periods", "##", "## %d nodes" % nodes, "## 2 periods", "##", "## time flags step",
          "## 1.0 1 1 5", "## 2.0 1 0 15", "# period 1"]
    for p in range(2):
        for n in range(nodes):
            x, y = 10.0 * (n % columns), 10.0 * (n // columns)
            head = specials[n % len(specials)] if p == 0 else "%.17g" % (0.1 * n + p / 3)
            d3.append("%d %r %r %s %.17g %.17g" % (n + 1, x, y, head, (n + 1) / 7.0 + p, 1.0 - n / 64.0))
        if p == 0:
            d3 += ["", "## ====", "# period 2"]
    d4 = ["## velocity", "## two periods", "##", "## %d elements" % elements, "## 2 periods", "# period 1"]
    for p in range(2):
        for e in range(elements):
            d4.append("%d %r %r %.17g %.17g" % (e + 1, 5.0 + 10.0 * (e % 3), 5.0 + 10.0 * (e // 3),
                                                 (e + 1) * 1e-7 / 3 + p, -(e + 2) * 1e-9 / 7))
        if p == 0:
            d4 += ["", "## ====", "# period 2"]
    for name, lines in (("two.D3", d3), ("two.D4", d4)):
        with open(os.path.join(folder, name), "w") as f:
            f.write("\n".join(lines) + "\n")
    return d3


# Run names as bytes (the D5 file's name without its extension) and the UTF-8 names of the files
# of their series: the bytes when they are UTF-8, else read as Latin-1; what XML cannot hold
# becomes U+FFFD.
NAMES = [
    (b"pr\xfcfung", "pr\u00fcfung"),
    (b"ctl\x01a", "ctl\ufffda"),
    (b"tab\tand\x1fus", "tab\tand\ufffdus"),
    ("caf\u00e9 \u20ac \u6f22".encode("utf-8"), "caf\u00e9 \u20ac \u6f22"),
    (b"\xef\xbf\xbe", "\ufffd"),
    (b"cut\xe2\x82", "cut\u00e2\u0082"),
    (b"q\"uote'", "q\"uote'"),
    (b"a&b&amp;<c>", "a&b&amp;<c>"),
]


def collection_reader():
    """ParaView's reader of collections, when ParaView's Python is there (else None)."""
    try:
        from paraview.modules.vtkPVVTKExtensionsIOCore import vtkPVDReader
        return vtkPVDReader
    except ImportError:
        return None


def check_names(host, work, source):
    """The two-period run copied under each name of NAMES, imported and written as a series."""
    reader_class = collection_reader()
    for raw, expected in NAMES:
        label = "run named %r" % raw
        folder = os.path.join(work, "names", "%d" % NAMES.index((raw, expected)))
        os.makedirs(folder)
        for extension in ("D5", "D3", "D4"):
            shutil.copy(os.path.join(source, "two." + extension), os.path.join(os.fsencode(folder), raw + b"." + extension.encode()))
        result = subprocess.run([host, "--out", folder, "postproc", os.path.join(os.fsencode(folder), raw + b".D5"),
                                 "--select", "all", "--vtk", folder], capture_output=True)
        if not check(result.returncode == 0, "%s: postproc failed:\n%s" % (label, result.stderr.decode("latin-1"))):
            continue
        collection = os.path.join(folder, expected + ".pvd")
        if not check(os.path.isfile(collection), "%s: no %r, but %s" % (label, collection, os.listdir(os.fsencode(folder)))):
            continue
        try:
            datasets = ET.parse(collection).getroot().findall("Collection/DataSet")
        except ET.ParseError as error:
            check(False, "%s: the XML parser refuses the collection: %s" % (label, error))
            continue
        files = [d.get("file") for d in datasets]
        check(files == ["%s/%s_%d.vtu" % (expected, expected, step) for step in (5, 15)],
              "%s: the collection names the grids %r" % (label, files))
        check_series(label, folder, expected, expect_steps=[5, 15], expect_missing=[("Concentration", {15})])
        if reader_class is not None:
            reader = reader_class()
            errors = []
            reader.AddObserver(vtkCommand.ErrorEvent, lambda caller, event: errors.append(event))
            reader.SetFileName(collection)
            reader.UpdateInformation()
            steps = reader.GetOutputInformation(0).Get(vtkStreamingDemandDrivenPipeline.TIME_STEPS())
            reader.Update()
            output = reader.GetOutputDataObject(0)
            check(not errors and steps is not None and list(steps) == [5.0, 15.0] and output.GetNumberOfPoints() == 12,
                  "%s: the collection reader gives time steps %s and %d points (errors: %s)"
                  % (label, steps, output.GetNumberOfPoints() if output else -1, errors))


def main():
    host, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    vtkObject.GlobalWarningDisplayOff()

    demo = os.path.join(work, "demo")
    result = run([host, "demo", demo])
    if check(result.returncode == 0, "the demo failed:\n" + result.stdout[-2000:] + result.stderr):
        check_series("demo", demo, "demo")

    two = os.path.join(work, "two")
    d3_lines = write_two_period_run(two)
    result = run([host, "--out", two, "postproc", os.path.join(two, "two.D5"), "--select", "all", "--vtk", two])
    if check(result.returncode == 0, "postproc of the two-period run failed:\n" + result.stdout + result.stderr):
        check_series("two periods", two, "two", expect_steps=[5, 15], expect_missing=[("Concentration", {15})])
        # The host received what the files say, read as Python reads decimal text.
        _, _, arrays = parse_ascii_grid(os.path.join(two, "postproc-d3.vtu"))
        first = [line.split() for line in d3_lines if line[:1].isdigit()][:12]
        check([bits(v) for v in arrays.get("Period 5 Head", [])] == [bits(float(f[3])) for f in first],
              "two periods: the host's heads of time step 5 are not the D3 file's numbers")
        check_names(host, work, two)

    # A folder that cannot be made (a file stands in its place): a message, a failure, nothing written.
    blocker = os.path.join(work, "blocker")
    open(blocker, "w").close()
    result = run([host, "--out", two, "postproc", os.path.join(two, "two.D5"), "--select", "all",
                  "--vtk", os.path.join(blocker, "series")])
    check(result.returncode != 0, "postproc reported success for a time series it could not write")
    check("no time series written" in result.stderr and blocker in result.stderr,
          "no clear message for a time series that could not be written: " + result.stderr)
    check(not os.path.exists(os.path.join(blocker, "series")), "something was written under the blocking file")

    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
