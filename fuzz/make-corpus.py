#!/usr/bin/env python3
"""Builds the seed corpus fuzz/corpus/<target>/ from the test fixtures and the stand-in's samples,
in the input layout of each target (a leading mode byte, parts cut at the separator). Regression
inputs (names beginning with "regression-") are kept; every other file is written again.

    python3 fuzz/make-corpus.py
"""
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent
corpus = root / "fuzz" / "corpus"
fixtures = root / "tests" / "fixtures"
samples = root / "standin" / "samples"
data = root / "src" / "templates" / "data"
SEP = b"\n%%%%\n"


def read(path):
    return (root / path).read_bytes() if not isinstance(path, pathlib.Path) else path.read_bytes()


def crlf(text):
    return text.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def write(target, seeds):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        if not old.name.startswith("regression-"):
            old.unlink()
    for name, content in seeds.items():
        (folder / name).write_bytes(content)


def layouts():
    seeds = {p.name: p.read_bytes() for p in sorted((fixtures / "fishnet" / "fuzz-seeds").iterdir())}
    sample = read(samples / "fishnet" / "layout.txt")
    if sample not in seeds.values():
        seeds["sample-layout"] = sample
    return seeds


def midpoint(m, e):
    """The exact decimal text of (2m + 1) * 2^(e - 1), halfway above the double m * 2^e."""
    if e - 1 >= 0:
        return str((2 * m + 1) << (e - 1))
    digits = str((2 * m + 1) * 5 ** (1 - e))
    return digits + "e" + str(e - 1)


def reals():
    """Mode 0: texts for ScanReal; mode 1: an exponent of eight bytes, then digits."""
    texts = [
        "433.30931106e23", "+1890999781E22", "0000000000000000000062749937532506E+11", "9007199254740993",
        "1e-400", "-1e400", " \t-0.000e+5x", "1.5E", ".5e-3", "5.", "0x10", "1e99999999999999999999",
        "0." + "0" * 400 + "1e+401", "1" + "0" * 400 + "e-400",
        midpoint(1, -1074), midpoint(0, -1074), midpoint((1 << 53) - 1, 971), midpoint(1 << 52, -1074),
        midpoint(0x1999999999999A, -56), midpoint(3, -1074) + "0" * 900 + "1",
    ]
    seeds = {f"text-{i}": b"\x00" + t.encode() for i, t in enumerate(texts)}
    for i, (exponent, digits) in enumerate([(-324, "24703282292062327"), (23, "43330931106"), (0, "1.5"),
                                            (-1074, str(5 ** 1074)), (300, "9" * 30 + "." + "9" * 30)]):
        seeds[f"digits-{i}"] = b"\x01" + exponent.to_bytes(8, "little", signed=True) + digits.encode()
    return seeds


def main():
    ini, lay, val = read(data / "LUMEK.INI"), read(data / "LUMEK.LAY"), read(data / "LUMEK.VAL")
    met = read(samples / "LUMEK.MET")
    project = read(samples / "run" / "project.txt")
    create_only = read(samples / "run" / "create-only.txt")

    write("fishnet_fuzz", layouts())
    large = dict(layouts())
    square = b"0 0\n1 0\n1 1\n0 1\n0 0\n"
    large.update({
        "a-million-along-x": b"5 1e6 1\n" + square,
        "many-along-both": b"5 300 300\n" + square,
        "beyond-32-bits": b"5 3e9 1\n" + square + b"5 46341 46341\n" + square,
        "thin-strip": b"5 2 1e5\n0 0\n0.001 0\n0.001 1\n0 1\n0 0\n",
        "diamond": b"5 5e5 1\n0 -1\n1 0\n0 1\n-1 0\n0 -1\n",
        "infinite-corner": b"5 2 2\n0 0\n1e309 0\n1 1\n0 1\n0 0\n",
        "largest-corners": b"5 3 3\n-1.7976931348623157e308 -1e308\n1.7976931348623157e308 -1e308\n"
                           b"1e308 1e308\n-1e308 1e308\n0 0\n",
        "strip-asks-for-more": b"5 1 1\n0 0\n1 0\n1 1\n0 1\n0 0\n5 1 20000\n1 0\n2 0\n2 1\n1 1\n1 0\n",
    })
    write("fishnet_counts_fuzz", large)

    project_seeds = {}
    for kind in ("fuzz-seeds", "fuzz-regressions"):
        for p in sorted((fixtures / "project" / kind).iterdir()):
            project_seeds[p.name] = p.read_bytes()
    write("project_text_fuzz", project_seeds)

    write("templates_fuzz", {
        "ini-and-layer-template": ini + b"\0" + lay,
        "values": val + b"\0" + ini,
        "entry-and-text": b"@A@=x@A@y\n@B@=\\n\n\0@A@ @B@ @B@@A@",
    })

    write("substitution_fuzz", {
        "ini-and-layer-template": b"\x00" + ini + SEP + lay,
        "ini-general": b"\x10" + ini + SEP + lay,
        "ini-repeated": b"\x08" + ini + SEP + b"@TITLE1@ @ORIENT@\n",
        "lines-without-equals": b"\x0c[GENERAL]\n" + b"no equals sign on this line\n" * 64 + SEP + b"text",
    })

    modules = {}
    for index, (name, content) in enumerate((("ini", ini), ("val", val), ("lay", lay), ("met", met))):
        modules[f"{name}"] = bytes([index]) + content
        modules[f"{name}-crlf"] = bytes([index | 0x30]) + crlf(content)
        modules[f"{name}-nul"] = bytes([index | 0x10]) + content[: len(content) // 2] + b"\0" + content[len(content) // 2:]
        modules[f"{name}-directory"] = bytes([index | 0x08])
        modules[f"{name}-missing"] = bytes([index | 0x0c])
    modules["lone-cr"] = b"\x03a\rb\r\r\nc\n\r"
    write("module_files_fuzz", modules)

    write("met_export_fuzz", {
        "project-and-template": b"\x00" + project + SEP + met,
        "create-only": b"\x01" + create_only + SEP + met,
        "macros-in-values": b"\x00" + project.replace(b"Run", b"@TITLE2@@RUNLUMEK@", 1) + SEP + met,
    })

    results = fixtures / "results"
    runs = {
        "dam": [results / "dam.D5", results / "dam.D3", results / "dam.D4"],
        "heat": [results / "heat.D5", results / "heat.D3", results / "heat.D4"],
        "demo": [samples / "demo-run" / "demo.D5", samples / "demo-run" / "demo.D3", samples / "demo-run" / "demo.D4"],
    }
    write("results_d5_reader", {name: files[0].read_bytes() for name, files in runs.items()})
    # The mode byte: bit 0 nodal (D3), bit 1 energy, bit 2 head; bits 3-5 the kept variables, bit 6 keep.
    readers = {}
    for name, files in runs.items():
        energy = 2 if name == "heat" else 0
        readers[f"{name}-d3"] = bytes([1 | energy]) + files[1].read_bytes()
        if name != "demo":  # the larger sample once only
            readers[f"{name}-d3-kept"] = bytes([1 | energy | 0x40 | (5 << 3)]) + files[1].read_bytes()
        readers[f"{name}-d4"] = bytes([energy]) + files[2].read_bytes()
    write("results_result_reader", readers)
    imports = {}
    for name, files in runs.items():
        whole = SEP.join(f.read_bytes() for f in files)
        imports[f"{name}-all"] = b"\x00" + whole
        if name != "demo":
            imports[f"{name}-every-other-cancel-question"] = b"\x16" + whole
            imports[f"{name}-cancel"] = b"\x03" + whole
    write("results_import_fuzz", imports)
    write("reals_fuzz", reals())

    # Names as they reach the XML texts: Latin-1, control characters, UTF-8, what is no UTF-8 or no
    # XML character, markup.
    write("xml_text_fuzz", {
        "latin-1": b"pr\xfcfung",
        "control": b"ctl\x01a",
        "utf-8": "caf\u00e9 \u20ac \U0001f600".encode("utf-8"),
        "not-xml": b"\xef\xbf\xbe\xed\xa0\x80\xc0\xaf\xf4\x90\x80\x80x\xe2\x82",
        "markup": b"q\"uote&amp;<x>\ttab\nline",
    })


if __name__ == "__main__":
    main()
