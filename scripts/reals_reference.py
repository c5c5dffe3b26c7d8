#!/usr/bin/env python3
"""Compares what the readers of reals gave (the outputs of `reals_differential read`) with a
correctly rounded reference, Python's float() of each token's E form (CPython rounds every
decimal text correctly), and counts the tokens and the differences per kind and per reader.

    reals_reference.py TOKENS NAME=OUT [NAME=OUT ...] [--exact-every N] [--differences FILE]
                       [--must-agree NAME,NAME...]

Each OUT holds five words a token: the bits of the doubles that ScanReal, the result files' line
reader (a NaN of its own where the token was not given to it), the runtime's from_chars and strtod
gave, and 1 where the line reader's short way took the token (0 where it went the general way).
--exact-every N also checks the reference itself against exact rational arithmetic on every Nth
token and on every token where some reader of the product differs from it. --differences writes
every token where a reader of the product differs, with what each build gave and the nearest
double. Exits 1 when the product's readers (the first two) of the outputs named by --must-agree
(all when not given) differ anywhere, or the reference fails its exact check.
"""
import math
import struct
import sys
from fractions import Fraction

NOT_READ = 0x7FF8DEADBEEF0001
COLUMNS = ["ScanReal", "line reader", "runtime from_chars", "runtime strtod"]
PRODUCT_COLUMNS = 2
KINDS = ["more than 19 digits", "exponent beyond +-22", "subnormal", "halfway, short",
         "halfway, any length", "near halfway", "short, forms of the general way",
         "short, rounded twice when wide"]


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def fraction_of(e_form):
    return Fraction(e_form)


def is_nearest(e_form, x):
    """Whether x is the double nearest to the text, ties to even, by exact arithmetic."""
    v = fraction_of(e_form)
    if math.isnan(x):
        return False
    negative = e_form.startswith("-")
    if math.copysign(1.0, x) != (-1.0 if negative else 1.0):
        return False
    v = abs(v)
    x = abs(x)
    top = Fraction(2) ** 1024 - Fraction(2) ** 970  # halfway from the largest double to 2^1024
    if math.isinf(x):
        return v >= top
    if v >= top:
        return False
    up = math.nextafter(x, math.inf)
    up_fraction = Fraction(up) if not math.isinf(up) else Fraction(2) ** 1024
    down_fraction = Fraction(math.nextafter(x, 0.0)) if x > 0 else None
    exact = Fraction(x)
    even = bits(x) % 2 == 0
    upper = (exact + up_fraction) / 2
    if v > upper or (v == upper and not even):
        return False
    if down_fraction is not None:
        lower = (exact + down_fraction) / 2
        if v < lower or (v == lower and not even):
            return False
    return True


def main():
    args = sys.argv[1:]
    exact_every = 0
    if "--exact-every" in args:
        at = args.index("--exact-every")
        exact_every = int(args[at + 1])
        del args[at:at + 2]
    differences_path = None
    if "--differences" in args:
        at = args.index("--differences")
        differences_path = args[at + 1]
        del args[at:at + 2]
    differences = open(differences_path, "w") if differences_path else None
    must_agree = None
    if "--must-agree" in args:
        at = args.index("--must-agree")
        must_agree = args[at + 1].split(",")
        del args[at:at + 2]
    tokens_path, outputs = args[0], [a.split("=", 1) for a in args[1:]]
    files = [(name, open(path, "rb")) for name, path in outputs]
    count = [0] * len(KINDS)
    through_results = [0] * len(KINDS)
    general_way = [0] * len(KINDS)
    differ = {(name, c, k): 0 for name, _ in outputs for c in range(len(COLUMNS)) for k in range(len(KINDS))}
    examples = {}
    exact_checked = exact_failed = 0
    with open(tokens_path, encoding="ascii") as tokens:
        for n, line in enumerate(tokens):
            kind, text, e_form = line.rstrip("\n").split("\t")
            kind = int(kind)
            reference = float(e_form)
            ref_bits = bits(reference)
            count[kind] += 1
            some_differ = False
            gave = []
            for name, f in files:
                five = struct.unpack("<5Q", f.read(40))
                four = five[:4]
                gave.append("%s %s" % (name, " ".join("%016x" % g for g in four[:PRODUCT_COLUMNS])))
                if name == files[0][0] and four[1] != NOT_READ:
                    through_results[kind] += 1
                    general_way[kind] += five[4] == 0
                for c, got in enumerate(four):
                    if c == 1 and got == NOT_READ:
                        continue
                    if got != ref_bits:
                        differ[(name, c, kind)] += 1
                        some_differ = some_differ or c < PRODUCT_COLUMNS
                        key = (name, c, kind)
                        examples.setdefault(key, [])
                        if len(examples[key]) < 3:
                            examples[key].append((text, e_form, got, ref_bits))
            if some_differ and differences:
                differences.write("%s\t%s\tnearest %016x\t%s\n" % (text, e_form, ref_bits, "\t".join(gave)))
            if (exact_every and n % exact_every == 0) or some_differ:
                exact_checked += 1
                if not is_nearest(e_form, reference):
                    exact_failed += 1
                    print("reference not nearest:", e_form)
    total = sum(count)
    print("tokens: %d (%d also through the line reader)" % (total, sum(through_results)))
    print("%-2s %-32s %10s %10s %10s" % ("", "kind", "tokens", "line rdr", "general"))
    for k, kind in enumerate(KINDS):
        print("%-2d %-32s %10d %10d %10d" % (k, kind, count[k], through_results[k], general_way[k]))
    print("(line rdr: also read by the line reader; general: of those, the ones its short way leaves"
          " to the general way)")
    print()
    print("differences from the reference:")
    print("%-12s %-20s" % ("build", "reader") + "".join(" %9s" % ("kind %d" % k) for k in range(len(KINDS))) + " %9s" % "all")
    product_differs = False
    for name, _ in outputs:
        for c, column in enumerate(COLUMNS):
            row = [differ[(name, c, k)] for k in range(len(KINDS))]
            checked = must_agree is None or name in must_agree
            product_differs = product_differs or (checked and c < PRODUCT_COLUMNS and sum(row) > 0)
            print("%-12s %-20s" % (name, column) + "".join(" %9d" % v for v in row) + " %9d" % sum(row))
    for (name, c, k), shown in sorted(examples.items()):
        for text, e_form, got, ref in shown:
            print("  %s, %s, %s: %s gave %016x, nearest %016x" % (name, COLUMNS[c], KINDS[k], text, got, ref))
    if exact_every or exact_checked:
        print("reference checked exactly on %d tokens: %d not nearest" % (exact_checked, exact_failed))
    return 1 if product_differs or exact_failed else 0


if __name__ == "__main__":
    sys.exit(main())
