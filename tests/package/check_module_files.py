#!/usr/bin/env python3
"""Checks the module files of the unpacked release package against the plug-in's sources:

- LUMEK.INI, LUMEK.VAL, LUMEK.LAY and sample/LUMEK.MET end every line in CR LF;
- read with LF line ends, LUMEK.VAL, LUMEK.LAY and sample/LUMEK.MET are their sources byte for
  byte, and LUMEK.INI is the built-in configuration text with entries added at the ends of its
  sections (same sections in the same order, each built-in body kept whole, no built-in entry
  redefined);
- with that LUMEK.INI no text of a parameter page keeps a macro, for a General project and for
  every Specific configuration, the sections gathered and the entries applied as the plug-in does.

    check_module_files.py PACKAGE_FOLDER SOURCE_DIR

Every problem on a line of its own, starting with "problem:"; exits 1 when there is any.
"""
import itertools
import os
import re
import sys

problems = []


def problem(text):
    problems.append(text)


def sections(text):
    """[(name, body)] in order; a body runs to the next "[" anywhere, as the plug-in reads it."""
    found = []
    for match in re.finditer(r"\[([^\]\[]*)\]", text):
        end = text.find("[", match.end())
        found.append((match.group(1), text[match.end():end if end != -1 else len(text)]))
    return found


def entries(body):
    """[(key, value)] of a body, trimmed as the plug-in trims them (escaped line feeds aside)."""
    pairs = []
    for line in body.split("\n"):
        if "=" in line:
            key, value = line.split("=", 1)
            pairs.append((key.strip(" \t\n\r\v\f"), value.strip(" \t\n\r\v\f")))
    return pairs


def page_texts(source_dir):
    """Every quoted text of the parameter pages' templates."""
    with open(os.path.join(source_dir, "src", "ui", "Pages.rc"), encoding="latin-1") as f:
        return re.findall(r'"((?:[^"]|"")*)"', f.read())


# The configuration sections a project reads: General alone, or one of each choice (Specific).
SPECIFIC_CHOICES = [("AREAL", "CROSS_SECTIONAL"), ("SATURATED", "SAT_UNSAT"),
                    ("SOLUTE-VAR", "SOLUTE-CONST", "ENERGY"), ("USER_SPEC", "CYLINDRICAL"),
                    ("FISHNET_MESH", "IRREGULAR_MESH")]


def configurations():
    yield "General", ["GENERAL"]
    for chosen in itertools.product(*SPECIFIC_CHOICES):
        yield "Specific " + "/".join(chosen), list(chosen)


def check_line_ends(name, data):
    if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
        problem("%s: not every line ends in CR LF" % name)
    elif not data.endswith(b"\r\n"):
        problem("%s: its last line has no line end" % name)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    package, source_dir = sys.argv[1], sys.argv[2]
    files = {"LUMEK.INI": "src/templates/data/LUMEK.INI", "LUMEK.VAL": "src/templates/data/LUMEK.VAL",
             "LUMEK.LAY": "src/templates/data/LUMEK.LAY", "sample/LUMEK.MET": "standin/samples/LUMEK.MET"}
    texts = {}
    for name, source in files.items():
        path = os.path.join(package, name)
        if not os.path.isfile(path):
            continue  # the list of files says so
        with open(path, "rb") as f:
            data = f.read()
        with open(os.path.join(source_dir, source), "rb") as f:
            original = f.read()
        check_line_ends(name, data)
        texts[name] = (data.replace(b"\r\n", b"\n").decode("latin-1"), original.decode("latin-1"))
        if name != "LUMEK.INI" and texts[name][0] != texts[name][1]:
            problem("%s is not %s with CR LF line ends" % (name, source))

    if "LUMEK.INI" in texts:
        packaged, built_in = texts["LUMEK.INI"]
        ours, theirs = sections(packaged), sections(built_in)
        if [n for n, _ in ours] != [n for n, _ in theirs]:
            problem("LUMEK.INI has the sections %s, the built-in text %s" % ([n for n, _ in ours], [n for n, _ in theirs]))
        for (name, body), (_, original) in zip(ours, theirs):
            if not body.startswith(original.rstrip("\n")):
                problem("LUMEK.INI: section %s does not keep the built-in entries as they are" % name)
                continue
            keys = {key for key, _ in entries(original)}
            for key, _ in entries(body[len(original.rstrip("\n")):]):
                if key in keys:
                    problem("LUMEK.INI: section %s redefines the built-in %s" % (name, key))
        bodies = dict(ours)
        texts_shown = page_texts(source_dir)
        shown_in = {}  # macro left on a page: the configurations that show it
        for label, names in configurations():
            substitutions = [pair for n in names for pair in entries(bodies.get(n, ""))]
            for text in texts_shown:
                for key, value in substitutions:
                    if key:
                        text = text.replace(key, value)
                for macro in re.findall(r"@[^@]+@", text):
                    shown_in.setdefault(macro, []).append(label)
        for macro, labels in sorted(shown_in.items()):
            unique = list(dict.fromkeys(labels))
            problem("LUMEK.INI: the pages show %s in %d configuration(s), the first: %s" % (macro, len(unique), unique[0]))

    for p in problems:
        print("problem: " + p)
    if not problems:
        print("module files: CR LF line ends, the sources' texts, no macro left on any page")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
