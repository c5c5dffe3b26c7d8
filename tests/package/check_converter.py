#!/usr/bin/env python3
"""The release package's results converter as a Windows user runs it: the package unpacked, its
tools/lumek-host.exe started under Wine from the unpacked folder (it loads the LUMEK.DLL of the
folder above its own), the results of a run imported and written as a time series, twice with the
same --folder and the same output folder, as a user runs it again. Then the series is read back
with the VTK library and compared, number by number, with what the host received (the checks of
tests/vtk_series/check_series.py). Runs on the demo's run and on a two-period run whose second
period has no concentration.

    check_converter.py PACKAGE_ZIP WORK_FOLDER SOURCE_DIR WINEPREFIX

Exits 77 (skipped) when Python's VTK module is missing.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import zipfile

SOURCE_DIR = sys.argv[3] if len(sys.argv) > 3 else "."
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "vtk_series"))
import check_series  # noqa: E402  (exits 77 without the VTK module)

check = check_series.check


def wine(prefix, folder, program, *arguments):
    return subprocess.run(["bash", os.path.join(SOURCE_DIR, "scripts", "wine-run.sh"), "--prefix", prefix, program,
                           *arguments], cwd=folder, capture_output=True, text=True, timeout=300)


def main():
    if len(sys.argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    package_zip, work, prefix = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with zipfile.ZipFile(package_zip) as archive:
        archive.extractall(os.path.join(work, "unpacked"))
    root = os.path.join(work, "unpacked", os.path.basename(package_zip)[:-len(".zip")])

    runs = os.path.join(work, "runs")
    os.makedirs(runs)
    for extension in ("D5", "D3", "D4"):
        shutil.copy(os.path.join(SOURCE_DIR, "standin", "samples", "demo-run", "demo." + extension), runs)
    check_series.write_two_period_run(runs)

    folder = os.path.join(work, "plugin-folder")
    for stem, expect in (("demo", {}),
                         ("two", {"expect_steps": [5, 15], "expect_missing": [("Concentration", {15})]})):
        out = os.path.join(work, stem)
        for attempt in ("first", "second"):
            result = wine(prefix, root, "tools/lumek-host.exe", "--folder", "Z:" + folder, "--out", "Z:" + out,
                          "postproc", "Z:" + os.path.join(runs, stem + ".D5"), "--select", "all", "--vtk", "Z:" + out)
            check(result.returncode == 0, "%s, %s run: exit status %d:\n%s%s" % (stem, attempt, result.returncode,
                                                                                  result.stdout[-2000:], result.stderr))
        leftovers = [name for name in os.listdir(out) if name.endswith((".partial", ".previous"))] \
            if os.path.isdir(out) else []
        check(not leftovers, "%s: the second run left %s" % (stem, leftovers))
        check_series.check_series(stem + " (written twice by the package's lumek-host.exe)", out, stem, **expect)

    copy = os.path.join(folder, "LUMEK.DLL")
    check(os.path.isfile(copy) and filecmp.cmp(copy, os.path.join(root, "LUMEK.DLL"), shallow=False),
          "the converter did not run the package's LUMEK.DLL (no copy of it in %s)" % folder)

    for failure in check_series.failures:
        print("FAILED: " + failure)
    if not check_series.failures:
        print("the package's lumek-host.exe wrote both series twice; VTK reads them back as the host received them")
    return 1 if check_series.failures else 0


if __name__ == "__main__":
    sys.exit(main())
