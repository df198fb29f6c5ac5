#!/usr/bin/env python3
"""Turns two runs of vesdra_bench into the table of bench/README.md: every line the bench printed,
each action with the reference lines it printed under it, ordered by the action's median in the
larger run (the slowest first), with its goal and whether it is met.

    bench/readme_table.py small.txt large.txt > table.md

small.txt and large.txt are the bench's standard output at 5 000 and at 50 000 students. The
goals are below, matched on the action's name; an action no goal names is held to 100 ms.
"""

import re
import sys

# (pattern on the action's name, goal as the table says it, kind, limit[, peak limit in MiB])
# kind: "ms" the median within the limit; "ratio" the ratio within the limit; "ms+peak" the median
# and the peak of memory within theirs; "floor" no verdict (the line others are compared with).
GOALS = [
    (r"^one key derivation", "the floor", "floor", 0),
    (r"^(sign-in|change of password|SENHA2)", "≤ 300 ms, a sign-in's allowance", "ms", 300),
    (r"^start to INICIO painted, cold", "≤ 1,5× a minimal Qt program, cold", "ratio", 1.5),
    (r"^start to INICIO painted, warm", "≤ 1,5× a minimal Qt program, warm", "ratio", 1.5),
    (r"^start-up after ", "≤ 1,5× its reference (the C API and a plain window; against a minimal Qt program: "
     "the fresh-process lines)", "ratio", 1.5),
    (r"^BUSCON: \"Ver Todas\"", "first screen painted ≤ 300 ms; peak ≤ 150 MiB", "ms+peak", 300, 150),
    (r"^BUSCON: a month's open accounts, \"CLIENTE\"", "≤ 100 ms to the first screen, in any order the window offers",
     "ms", 100),
    (r"^BUSCON: a month's open accounts", "≤ 100 ms to the first screen", "ms", 100),
    (r"^(BUSCAIXA: a month|Impecx)", "≤ 100 ms, the cash book's month with its totals", "ms", 100),
    (r"^IMPECON4", "≤ 150 ms to the preview's first page, whatever was printed before", "ms", 150),
    (r"^ALUNOS: the first key", "≤ 3× Qt's completer's first key", "ratio", 3),
    (r"^look-up by name \(record\), the student window open", "≤ 3× the C API's look-up", "ratio", 3),
    (r"^ALUNOS: a name typed in C2, per key", "≤ 1,5× Qt's completer", "ratio", 1.5),
    (r"^open (ALUNOS|contra|BUSCON|Contas|MATRI) \(registry\)",
     "≤ 1,5× a plain window loading the same names, painted", "ratio", 1.5),
    (r"^Rela3: ", "≤ 1,5× a plain INSERT … SELECT", "ratio", 1.5),
    (r"^(REPARA|AUTO|student list to PDF)", "≤ 1,5× its reference, a batch job", "ratio", 1.5),
    (r".", "≤ 100 ms, a person waits", "ms", 100),
]

NUMBER = re.compile(r"^-?\d+(\.\d+)?$")


def parse(path):
    """The actions of one run: {name: {"min", "median", "peak", "pages", "ratio", "refs": [...]}}, in
    the order printed; a reference line is kept under the action above it."""
    actions = {}
    order = []
    peak = pages = False
    last = None
    with open(path, encoding="utf-8") as output:
        for raw in output:
            line = raw.rstrip("\n")
            if line.startswith("action ") and "min ms" in line:
                peak = "peak MiB" in line
                pages = "pages/s" in line
                continue
            tokens = line.split()
            numbers = 0
            while numbers < len(tokens) and NUMBER.match(tokens[len(tokens) - 1 - numbers]):
                numbers += 1
            columns = 2 + peak + pages
            if not line.strip() or numbers < columns or numbers > columns + 1:
                continue
            values = [float(t) for t in tokens[len(tokens) - numbers:]]
            name = " ".join(tokens[: len(tokens) - numbers])
            row = {"min": values[0], "median": values[1], "pages": None, "peak": None,
                   "ratio": values[-1] if numbers == columns + 1 else None, "refs": []}
            at = 2
            if pages:
                row["pages"] = values[at]
                at += 1
            if peak:
                row["peak"] = values[at]
            if line.startswith("  ") and last is not None:
                last["refs"].append((name, row))
            else:
                actions[name] = row
                order.append(name)
                last = row
    return actions, order


def number(value):
    """As the README writes times: four figures or so, a decimal comma, thousands spaced."""
    if value >= 1000:
        return f"{value:,.0f}".replace(",", " ")
    text = f"{value:.1f}" if value >= 10 else f"{value:.3f}"
    return text.replace(".", ",")


def timing(row, both=True):
    text = f"{number(row['min'])} / {number(row['median'])}" if both else number(row["median"])
    extras = []
    if row["peak"] is not None:
        extras.append(f"{row['peak']:.1f} MiB".replace(".", ","))
    if row["pages"] is not None:
        extras.append(f"{row['pages']:.0f} pages/s")
    return text + (f" ({', '.join(extras)})" if extras else "")


def verdict(name, row):
    for goal in GOALS:
        if re.search(goal[0], name):
            text, kind, limit = goal[1], goal[2], goal[3]
            break
    if kind == "floor":
        return text, ""
    if kind == "ratio":
        if row["ratio"] is None:
            return text, "no ratio printed"
        over = row["ratio"] / limit
    elif kind == "ms+peak":
        over = max(row["median"] / limit, (row["peak"] or 0) / goal[4])
    else:
        over = row["median"] / limit
    return text, "yes" if over <= 1 else f"no, {over:.1f}× over".replace(".", ",")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    small, _ = parse(sys.argv[1])
    large, order = parse(sys.argv[2])
    print("| line | 5 000: median | 50 000: min / median | ratio | goal | met |")
    print("|---|---|---|---|---|---|")
    for name in sorted(order, key=lambda n: -large[n]["median"]):
        row = large[name]
        before = small.get(name)
        ratio = f"{row['ratio']:.2f}".replace(".", ",") if row["ratio"] is not None else ""
        goal, met = verdict(name, row)
        print(f"| {name} | {timing(before, False) if before else '—'} | {timing(row)} | {ratio} | {goal} | {met} |")
        small_refs = dict(before["refs"]) if before else {}
        for ref_name, ref in row["refs"]:
            ref_ratio = f"{ref['ratio']:.2f}".replace(".", ",") if ref["ratio"] is not None else ""
            other = small_refs.get(ref_name)
            print(f"| ↳ {ref_name} | {timing(other, False) if other else '—'} | {timing(ref)} | {ref_ratio} "
                  f"| reference |  |")


if __name__ == "__main__":
    main()
