#!/usr/bin/env bash
# A document of about 1 MiB formatted through lintaro-format --lsp against a whole lintaro-format
# run on it: the document is the corpus files under 256 KiB in path order, as many as reach
# 1 MiB, written as UTF-8; RUNS timed runs of each (default 7), medians.
# Usage: [RUNS=7] bench/server.sh [BUILD_DIR]   (default build, relative to the repository)
set -euo pipefail

cd "$(dirname "$0")/.."
build=${1:-build}
corpus=../shared/corpus/db-sample-schemas

for tool in lintaro-format lintaro-bench-input lintaro-bench-server; do
    [[ -x $build/bin/$tool ]] || {
        echo "server: $build/bin/$tool is missing: build first (make build BUILD_DIR=$build)" >&2
        exit 1
    }
done

names=()
total=0
while IFS= read -r file; do
    names+=("${file#"$corpus"/}")
    total=$((total + $(stat -c %s "$file")))
    ((total < 1048576)) || break
done < <(find "$corpus" -name '*.sql' -size -256k | LC_ALL=C sort)

mkdir -p "$build/bench-input"
document=$(realpath "$build/bench-input/server.sql")
"$build/bin/lintaro-bench-input" corpus "$document" "${names[@]}"
echo "the document: ${#names[@]} corpus files, ${names[0]} to ${names[-1]}"
"$build/bin/lintaro-bench-server" "$(realpath "$build/bin/lintaro-format")" "$document" "${RUNS:-7}"
