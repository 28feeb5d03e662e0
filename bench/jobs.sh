#!/usr/bin/env bash
# Wall time of lintaro-format over the whole corpus as one folder, with one job and with more:
# the median of RUNS timed runs of `lintaro-format --defaults --check -j N CORPUS` for each N
# (--check reads and formats every file and writes none).
# Usage: [RUNS=5] [JOBS="1 2"] bench/jobs.sh [BUILD_DIR]   (default build, relative to the repository)
set -euo pipefail

cd "$(dirname "$0")/.."
build=${1:-build}
format=$build/bin/lintaro-format
corpus=../shared/corpus
runs=${RUNS:-5}

[[ -x $format ]] || {
    echo "jobs: $format is missing: build first (make build BUILD_DIR=$build)" >&2
    exit 1
}
[[ -d $corpus ]] || {
    echo "jobs: no corpus at $corpus" >&2
    exit 1
}

files=$("$format" --defaults --check -j 1 "$corpus" | wc -l || true)
echo "lintaro-format --defaults --check -j N $corpus ($(du -sh "$corpus" | cut -f1), $files files to change), median of $runs runs"
printf '%-6s %12s %10s\n' jobs "median ms" speed-up
base=
for jobs in ${JOBS:-1 2}; do
    times=()
    for ((run = 0; run < runs; ++run)); do
        start=$(date +%s%N)
        "$format" --defaults --check -j "$jobs" "$corpus" >/dev/null || [[ $? -eq 1 ]]
        times+=($((($(date +%s%N) - start) / 1000000)))
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    base=${base:-$median}
    awk -v jobs="$jobs" -v ms="$median" -v base="$base" \
        'BEGIN { printf "%-6s %12d %9.2fx\n", jobs, ms, base / ms }'
done
