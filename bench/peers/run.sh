#!/usr/bin/env bash
# Whole-process throughput of lintaro-format against sql-formatter (plsql) and sqlformat on the
# same 1 MiB of the corpus: the median of several runs of each, and our ratio to each peer.
# Usage: bench/peers/run.sh [BUILD_DIR]   (default build, relative to the repository)
#        RUNS=N sets the rounds (default 7, at least 5): each times every peer once and
#        lintaro-format fifty times.
set -euo pipefail

cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${RUNS:-7}

fail() {
    echo "bench-peers: $*" >&2
    exit 1
}

[[ $runs =~ ^[0-9]+$ && $runs -ge 5 ]] || fail "RUNS must be a number of at least 5"
for tool in "$build/bin/lintaro-format" "$build/bin/lintaro-bench-input"; do
    [[ -x $tool ]] || fail "$tool is missing: build first (make build BUILD_DIR=$build)"
done

bench/peers/install.sh "$build"

# The product-description scripts, whole files in path order up to 1 MiB. The corpus's other
# files hold SQL*Plus commands (REM, PROMPT, @file, &substitution) that sql-formatter rejects,
# and a peer that stops at the first line would time nothing.
slice_files=(
    order_entry/oe_p_ar.sql order_entry/oe_p_ca.sql order_entry/oe_p_cs.sql
    order_entry/oe_p_d.sql order_entry/oe_p_dk.sql order_entry/oe_p_e.sql
    order_entry/oe_p_el.sql order_entry/oe_p_esa.sql order_entry/oe_p_f.sql
    order_entry/oe_p_frc.sql
)
work=$build/bench-input
mkdir -p "$work"
slice=$work/peer-slice.sql
"$build/bin/lintaro-bench-input" corpus "$slice" "${slice_files[@]}"
size=$(stat -c %s "$slice")
((size <= 1048576)) || fail "the slice holds $size bytes, more than 1 MiB"

names=(lintaro sql-formatter sqlformat)
commands=(
    "$build/bin/lintaro-format --defaults $slice"
    "$build/peers/node/node_modules/.bin/sql-formatter --language plsql $slice"
    "sqlformat --reindent --keywords upper $slice"
)

# Each tool must really format the slice once before it is timed.
for i in "${!names[@]}"; do
    out=$work/peer-${names[$i]}.out
    ${commands[$i]} >"$out" 2>"$work/peer-${names[$i]}.err" ||
        fail "${names[$i]} failed on the slice: $(head -c 400 "$work/peer-${names[$i]}.err")"
    [[ -s $out ]] || fail "${names[$i]} wrote nothing for the slice"
    ! cmp -s "$out" "$slice" || fail "${names[$i]} gave the slice back unchanged"
done

# The tools are timed in turns, a round at a time: the slow peers once a round and lintaro-format
# for fifty runs, so that every tool's runs spread over the whole comparison. The load of a shared
# machine comes and goes over seconds to minutes; timed one after the other, a tool of a few
# milliseconds is over within one such spell and the others are not.
# Each command is started directly, not through a shell: hyperfine can only estimate what a
# shell adds to a run, and on a run of a few milliseconds its estimate misses by a good part of
# the run.
rm -f "$work"/peers-round-*.json
for ((round = 1; round <= runs; round++)); do
    for i in "${!names[@]}"; do
        count=1
        [[ ${names[$i]} == lintaro ]] && count=50
        hyperfine --shell=none --runs "$count" --style none \
            --export-json "$work/peers-round-$round-$i.json" \
            --command-name "${names[$i]}" "${commands[$i]}" >/dev/null 2>"$work/peers-round.err" ||
            fail "${names[$i]} failed while it was timed: $(head -c 400 "$work/peers-round.err")"
    done
    echo "bench-peers: round $round of $runs timed"
done

python3 - "$size" "$work"/peers-round-*.json <<'PY'
import json
import statistics
import sys

size = int(sys.argv[1])
mib = size / 1048576
times = {}
for path in sys.argv[2:]:
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
print(f"\nslice: {size} bytes ({mib:.2f} MiB), whole process, runs taken in turns")
print(f"{'tool':<15}{'runs':>6}{'median s':>10}{'fastest s':>11}{'MiB/s':>10}{'lintaro is':>14}")
ours = statistics.median(times["lintaro"])
for name, runs in times.items():
    seconds = statistics.median(runs)
    ratio = "" if name == "lintaro" else f"{seconds / ours:.1f}x faster"
    print(f"{name:<15}{len(runs):>6}{seconds:>10.4f}{min(runs):>11.4f}"
          f"{mib / seconds:>10.2f}{ratio:>14}")
PY
