#!/usr/bin/env bash
# Peak memory of lintaro-format on the whole corpus and on the generated input, against their size.
# Usage: bench/memory.sh [BUILD_DIR]   (default build, relative to the repository)
set -euo pipefail

cd "$(dirname "$0")/.."
build=${1:-build}
format=$build/bin/lintaro-format
writer=$build/bin/lintaro-bench-input

fail() {
    echo "memory: $*" >&2
    exit 1
}

for tool in "$format" "$writer"; do
    [[ -x $tool ]] || fail "$tool is missing: build first (make build BUILD_DIR=$build)"
done
[[ -x /usr/bin/time ]] || fail "/usr/bin/time is missing: install the Debian package time"

work=$build/bench-input
mkdir -p "$work"
printf 'select 1 from dual;\n' >"$work/tiny.sql"
"$writer" corpus "$work/corpus.sql"
"$writer" generated "$work/generated.sql"

# The tiny input shows what the process holds before any text: the rest is the input's share.
printf '%-10s %-11s %12s %14s %10s\n' input mode "input MiB" "peak RSS MiB" "RSS/input"
for input in tiny corpus generated; do
    file=$work/$input.sql
    size=$(stat -c %s "$file")
    for mode in format capitalise; do
        flags=(--defaults)
        [[ $mode == capitalise ]] && flags+=(-c)
        /usr/bin/time -f %M -o "$work/rss.txt" "$format" "${flags[@]}" "$file" >"$work/out.sql" ||
            fail "lintaro-format ${flags[*]} $file failed"
        [[ -s $work/out.sql ]] || fail "lintaro-format ${flags[*]} $file wrote nothing"
        kib=$(tail -n 1 "$work/rss.txt")
        awk -v input="$input" -v mode="$mode" -v size="$size" -v kib="$kib" 'BEGIN {
            ratio = input == "tiny" ? "-" : sprintf("%.1fx", kib * 1024 / size)
            printf "%-10s %-11s %12.2f %14.1f %10s\n", input, mode, size / 1048576, kib / 1024, ratio
        }'
    done
done
rm -f "$work/out.sql" "$work/rss.txt"
