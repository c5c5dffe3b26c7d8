#!/usr/bin/env python3
"""The compressed time series of `lumek-host postproc --vtk` against its two anchors, in one run:
the raw write of the same arrays (fwrite, one file per period) and the VTK library's own writer of
the same grids (vtkXMLUnstructuredGridWriter: binary, zlib, appended; 32 KiB blocks, at zlib level
1 as ours and at the writer's own level). Rounds alternate the Google Benchmark program
bin/time_series (RawWrite and SeriesWrite/compressed, 5 iterations each) with one write of every
period by the VTK writer, so that all see the same machine; each round's ratios are printed (with the machine's load
average, for the machine is shared), then their medians.

    series_vs_vtk.py BENCH_BUILD_DIR RESULTS_BENCH_DIR [ROUNDS]

RESULTS_BENCH_DIR holds mesh/runE.D5 (bench/results/run.sh makes it); the grids the VTK writer
writes are the ones bin/time_series writes uncompressed (series-bench/raw-series/), read back
into memory first. Needs Python's VTK module (python3-vtk9 or ParaView's).
"""
import glob
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

from vtkmodules.vtkIOCore import vtkZLibDataCompressor
from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader, vtkXMLUnstructuredGridWriter


def benchmark(program, data, extra=()):
    """{name: milliseconds per iteration} of bin/time_series."""
    report = os.path.join(data, "series-bench", "report.json")
    subprocess.run([program, "--benchmark_out=" + report, "--benchmark_out_format=json", *extra],
                   env=dict(os.environ, LUMEK_RESULTS_BENCH_DIR=data), capture_output=True, check=True)
    with open(report) as f:
        return {b["name"]: b["real_time"] for b in json.load(f)["benchmarks"]}


def load_grids(folder):
    paths = glob.glob(os.path.join(folder, "runE", "runE_*.vtu"))
    paths.sort(key=lambda p: int(p.rsplit("_", 1)[1][:-4]))
    grids = []
    for path in paths:
        reader = vtkXMLUnstructuredGridReader()
        reader.SetFileName(path)
        reader.Update()
        grids.append(reader.GetOutput())
    return grids


def vtk_write(grids, folder, level):
    """Seconds to write every grid with the VTK writer; None keeps the writer's own level."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    writer = vtkXMLUnstructuredGridWriter()
    writer.SetDataModeToAppended()
    writer.EncodeAppendedDataOff()
    compressor = vtkZLibDataCompressor()
    if level is not None:
        compressor.SetCompressionLevel(level)
    writer.SetCompressor(compressor)
    writer.SetHeaderTypeToUInt64()
    writer.SetBlockSize(32768)
    start = time.perf_counter()
    for index, grid in enumerate(grids):
        writer.SetInputData(grid)
        writer.SetFileName(os.path.join(folder, "runE_%d.vtu" % index))
        writer.Write()
    elapsed = time.perf_counter() - start
    return elapsed, compressor.GetCompressionLevel(), sum(
        os.path.getsize(p) for p in glob.glob(os.path.join(folder, "*.vtu")))


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, data = sys.argv[1], os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 3
    program = os.path.join(build, "bin", "time_series")
    series = os.path.join(data, "series-bench")
    if not os.path.isdir(os.path.join(series, "raw-series", "runE")):
        benchmark(program, data, ["--benchmark_filter=uncompressed"])
    grids = load_grids(os.path.join(series, "raw-series"))
    if len(grids) != 100:
        print("expected the 100 grids of series-bench/raw-series/runE, found %d" % len(grids), file=sys.stderr)
        return 1
    vtk_folder = os.path.join(series, "vtk")

    rows = []
    print("round  raw write  ours (zlib 1)  VTK (zlib 1)  VTK (own level)   ours/raw  VTK1/raw  VTK1/ours  VTKown/ours"
          "  load")
    for r in range(rounds):
        times = benchmark(program, data, ["--benchmark_filter=RawWrite|SeriesWrite/compressed"])
        raw = times["RawWrite/iterations:5"] / 1000
        ours = times["SeriesWrite/compressed/iterations:5"] / 1000
        vtk1, _, vtk1_bytes = vtk_write(grids, vtk_folder, 1)
        vtk_own, own_level, vtk_own_bytes = vtk_write(grids, vtk_folder, None)
        rows.append((raw, ours, vtk1, vtk_own))
        print("%5d  %8.3f s  %11.3f s  %10.3f s  %13.3f s   %8.2f  %8.2f  %9.1f  %11.1f  %5.1f"
              % (r + 1, raw, ours, vtk1, vtk_own, ours / raw, vtk1 / raw, vtk1 / ours, vtk_own / ours,
                 os.getloadavg()[0]))
    median = lambda k: statistics.median(row[k] for row in rows)  # noqa: E731
    ratio = lambda a, b: statistics.median(row[a] / row[b] for row in rows)  # noqa: E731
    print("median %8.3f s  %11.3f s  %10.3f s  %13.3f s   %8.2f  %8.2f  %9.1f  %11.1f"
          % (median(0), median(1), median(2), median(3), ratio(1, 0), ratio(2, 0), ratio(2, 1), ratio(3, 1)))
    print("VTK's own zlib level: %d; VTK's files: %.1f MB at level 1, %.1f MB at its own level; cores: %d"
          % (own_level, vtk1_bytes / 1e6, vtk_own_bytes / 1e6, os.cpu_count()))
    shutil.rmtree(vtk_folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
