#!/usr/bin/env python3
"""Prints the table of figures and ratios from the benchmarks' JSON output:
   table.py <bench.json> <bench-memory.json>"""
import json
import sys


def load(path):
    """Median (or single-run) figures by benchmark name."""
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    figures = {}
    for run in runs:
        if run.get("aggregate_name", "median") != "median":
            continue
        if "error_occurred" in run and run["error_occurred"]:
            print("error in %s: %s" % (run["run_name"], run.get("error_message")))
            continue
        figures[run["run_name"]] = run
    return figures


def ns(run):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]]
    return run["real_time"] * scale


def mbps(run):
    return run["bytes_per_second"] / 1e6


figures = load(sys.argv[1])
figures.update(load(sys.argv[2]))
rows = []


def row(what, ours, peer, ratio, bar, holds):
    rows.append((what, ours, peer, ratio, bar, "" if holds is None else ("yes" if holds else "NO")))


for name in ("text", "letter-table", "random"):
    o, p = figures.get("lh5/ours/" + name), figures.get("lh5/liblhasa/" + name)
    if o and p:
        r = mbps(o) / mbps(p)
        row("-lh5- decode, %s (%.2f MB)" % (name, o["decoded_bytes"] / 1e6),
            "%.0f MB/s" % mbps(o), "liblhasa %.0f MB/s" % mbps(p), "%.2fx" % r, ">= 4x", r >= 4)

o, p = figures.get("blowfish/ours/1MB"), figures.get("blowfish/openssl/1MB")
if o and p:
    r = mbps(o) / mbps(p)
    row("Blowfish decipher, 1 MB", "%.0f MB/s" % mbps(o), "OpenSSL %.0f MB/s" % mbps(p), "%.2fx" % r, ">= 2x", r >= 2)

o, p = figures.get("setkey/ours"), figures.get("setkey/openssl")
if o and p:
    row("Key set-up (once per file)", "%.1f us" % (ns(o) / 1e3), "OpenSSL %.1f us" % (ns(p) / 1e3),
        "%.2fx time" % (ns(o) / ns(p)), "report", None)

for name, limit_ms in (("LookupEnFa", 1.0), ("SearchFaEn", 15.0)):
    o, c = figures.get("e2e/" + name), figures.get("e2e/copy-" + name)
    if o and c:
        t = ns(o) / 1e6
        decoded = o["decoded_bytes"]
        row("%s: time (median; CPU time)" % name, "%.3f ms (%.3f ms)" % (t, o["cpu_time"] * ns(o) / o["real_time"] / 1e6),
            "", "", "<= %g ms" % limit_ms, t <= limit_ms)
        r = ns(o) / ns(c)
        row("%s: %.0f KB decoded (%.0f KB stored)" % (name, decoded / 1e3, o["file_bytes"] / 1e3),
            "%.0f MB/s" % (decoded / ns(o) * 1e3), "memcpy %.0f MB/s" % (decoded / ns(c) * 1e3),
            "%.1fx copy time" % r, "<= 2x copy", r <= 2)

for name in ("LoadFromFile", "DecryptStream", "DecompressStream"):
    o = figures.get("step/" + name)
    if o:
        row("  step of the largest letter: %s" % name, "%.1f us" % (ns(o) / 1e3), "%.0f MB/s" % mbps(o), "", "report", None)

m = figures.get("memory/SearchFaEn")
if m:
    row("SearchFaEn peak heap", "%.2f MB" % (m["peak_heap_bytes"] / 1e6),
        "largest table %.2f MB" % (m["largest_table_bytes"] / 1e6),
        "%.1fx" % m["peak_per_largest_table"], "report", None)

headers = ("Benchmark", "Ours", "Peer / limit", "Ratio", "Bar", "Holds")
widths = [max(len(str(r[i])) for r in rows + [headers]) for i in range(len(headers))]
for r in [headers, tuple("-" * w for w in widths)] + rows:
    print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
