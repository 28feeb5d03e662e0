#!/usr/bin/env bash
# Whole-process throughput of lintaro-format against sql-formatter (plsql) and sqlformat on the
# same 1 MiB of the corpus: the median of several runs of each, and our ratio to each peer.
# Usage: bench/peers/run.sh [BUILD_DIR]   (default build, relative to the repository)
#        RUNS=N sets the least number of timed runs of each tool (default 7, at least 5); a tool
#        is run for three seconds at least, as hyperfine does by default.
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

# Each command is started directly, not through a shell: hyperfine can only estimate what a
# shell adds to a run, and on a run of a few milliseconds its estimate misses by a good part of
# the run. A fast tool is run for hyperfine's least time rather than a fixed few times: a few runs
# of milliseconds fall within one passing stall of a shared machine, which the median of a few
# hundred does not follow.
hyperfine_args=(--shell=none --min-runs "$runs" --warmup 1 --style basic
    --export-json "$work/peers.json")
for i in "${!names[@]}"; do
    hyperfine_args+=(--command-name "${names[$i]}" "${commands[$i]}")
done
hyperfine "${hyperfine_args[@]}"

python3 - "$work/peers.json" "$size" <<'PY'
import json
import sys

results = json.load(open(sys.argv[1]))["results"]
size = int(sys.argv[2])
mib = size / 1048576
median = {r["command"]: r["median"] for r in results}
runs = {r["command"]: len(r["times"]) for r in results}
print(f"\nslice: {size} bytes ({mib:.2f} MiB), whole process, median of each tool's runs")
print(f"{'tool':<15}{'runs':>6}{'median s':>10}{'MiB/s':>10}{'lintaro is':>14}")
ours = median["lintaro"]
for name, seconds in median.items():
    ratio = "" if name == "lintaro" else f"{seconds / ours:.1f}x faster"
    print(f"{name:<15}{runs[name]:>6}{seconds:>10.4f}{mib / seconds:>10.2f}{ratio:>14}")
PY
