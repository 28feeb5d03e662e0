#!/usr/bin/env bash
# Installs the peer formatters and the timing tools: Debian's sqlformat and hyperfine, and npm's
# sql-formatter into the build tree (never globally).
# Usage: bench/peers/install.sh [BUILD_DIR]   (default build, relative to the repository)
set -euo pipefail

cd "$(dirname "$0")/../.."
build=${1:-build}

# Pinned, so that every run compares against the same peer.
sql_formatter_version=15.10.0

packages=(time hyperfine python3 python3-sqlparse sqlformat)
# A Node.js that came from elsewhere brings its own npm; Debian's would conflict with it.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
scripts/deps.sh "${packages[@]}"

prefix=$build/peers/node
installed=$(node -p "require('./$prefix/node_modules/sql-formatter/package.json').version" \
    2>/dev/null || true)
if [[ $installed != "$sql_formatter_version" ]]; then
    echo "+ npm install --prefix $prefix sql-formatter@$sql_formatter_version"
    mkdir -p "$prefix"
    npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error \
        "sql-formatter@$sql_formatter_version"
fi
