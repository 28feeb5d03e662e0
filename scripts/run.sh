#!/usr/bin/env bash
# Starts the formatter program; until it exists, formats a sample with the command-line tool.
set -euo pipefail
bin="${1:-build}/bin"
if [[ -x "$bin/lintaro" ]]; then
    exec "$bin/lintaro"
fi
echo "+ $bin/lintaro-format --defaults resources/sample.sql"
exec "$bin/lintaro-format" --defaults "$(dirname "$0")/../resources/sample.sql"
