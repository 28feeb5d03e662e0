#!/usr/bin/env bash
# The README's "Editors and CI" snippets, run as they stand there: Vim's gq through formatprg and
# through formatexpr, Neovim with the language server, the external-formatter commands, the CI
# step, and the pre-commit hook of this repository through Debian's pre-commit against a local
# clone of it.
# Usage: editors-and-ci.sh BIN_DIR SOURCE_DIR CORPUS_DIR
set -euo pipefail

bin=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
corpus=$(cd "$3" && pwd)
readme=$source/README.md

work=$(mktemp -d "${TMPDIR:-/tmp}/lintaro-editors-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config PATH=$bin:$PATH
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect_same() { # name, expected file, actual file
    if ! cmp -s "$2" "$3"; then
        fail "$1"
        diff -u "$2" "$3" >&2 || true
    fi
}

# The fenced block after the line "<!-- tested: NAME -->".
snippet() {
    awk -v mark="<!-- tested: $1 -->" '
        $0 == mark { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$readme"
}
for name in vim neovim external ci pre-commit; do
    [[ -n $(snippet "$name") ]] || fail "README has no snippet \"$name\""
done

# A project whose .lintaro asks for lowercase keywords: a result with them shows that the file's
# own path reached the formatter.
project=$work/project
mkdir -p "$project/sql dir"
printf '[Options]\nCCapitalisation\\m_nKeywords=1\n' >"$project/.lintaro"
script='select a from t;
select b
from u where x = 1;
select c from v;
'
printf '%s' "$script" >"$project/sql dir/query.sql"
cd "$work"

# Vim: the whole file through formatprg equals the command line's output.
snippet vim >"$work/sql.vim"
lintaro-format "$project/sql dir/query.sql" >"$work/expected-all.sql"
grep -q '^select a$' "$work/expected-all.sql" || fail "the project file was not used"
if ! command -v vim >/dev/null; then
    fail "vim is not installed: make deps installs it"
else
    cp "$project/sql dir/query.sql" "$project/sql dir/whole.sql"
    timeout 60 vim -Es -u NONE -i NONE -N -c 'source sql.vim' -c 'setlocal formatexpr=' \
        -c 'normal! gggqG' -c 'wq' "$project/sql dir/whole.sql" </dev/null ||
        fail "vim with formatprg ended with $?"
    expect_same "vim gq through formatprg" "$work/expected-all.sql" "$project/sql dir/whole.sql"

    # gq on line 3 through formatexpr: the statement of lines 2 and 3, in its file.
    cp "$project/sql dir/query.sql" "$project/sql dir/part.sql"
    lintaro-format --lines 3:3 "$project/sql dir/part.sql" >"$work/expected-part.sql"
    timeout 60 vim -Es -u NONE -i NONE -N -c 'source sql.vim' -c 'normal! 3Ggqq' -c 'wq' \
        "$project/sql dir/part.sql" </dev/null || fail "vim with formatexpr ended with $?"
    expect_same "vim gq through formatexpr and --lines" "$work/expected-part.sql" \
        "$project/sql dir/part.sql"
    head -1 "$work/expected-part.sql" | grep -qx 'select a from t;' || fail "--lines formatted line 1"
fi

# Neovim: the snippet attaches the language server. A real file of CR LF lines, in a folder whose
# name its URI percent-encodes, is formatted as it is written and equals the command line's
# output; range formatting formats the statement that line 3 is in.
snippet neovim >"$work/sql.lua"
# Waits until the server has answered initialize; ends Neovim with status 3 when it does not.
printf '%s\n' \
    'if not vim.wait(30000, function()' \
    '  local client = vim.lsp.get_client_by_id(vim.g.lintaro_format_client or -1)' \
    '  return client ~= nil and client.initialized' \
    'end, 20) then' \
    '  io.stderr:write("the language server did not start\n")' \
    '  vim.cmd("cquit 3")' \
    'end' >"$work/started.lua"
# Line 3 through range formatting, which Neovim answers in the background: waited for, and
# written without the format of a whole buffer that :write does.
printf '%s\n' \
    'local before = vim.api.nvim_buf_get_lines(0, 0, -1, true)' \
    'vim.lsp.buf.range_formatting({}, { 3, 0 }, { 3, 0 })' \
    'if not vim.wait(30000, function()' \
    '  return not vim.deep_equal(before, vim.api.nvim_buf_get_lines(0, 0, -1, true))' \
    'end, 20) then' \
    '  io.stderr:write("range formatting changed nothing\n")' \
    '  vim.cmd("cquit 4")' \
    'end' \
    'vim.cmd("noautocmd write")' >"$work/range.lua"
if ! command -v nvim >/dev/null; then
    fail "nvim is not installed: make deps installs it"
else
    neovim() { # FILE LUA...: Neovim opens FILE, runs the snippet, then each LUA file, and quits
        local file=$1 commands=(-c "luafile $work/sql.lua")
        shift
        for lua in "$@"; do commands+=(-c "luafile $work/$lua"); done
        timeout 120 nvim --headless -u NONE -i NONE -n "${commands[@]}" -c 'qall!' "$file" \
            </dev/null >"$work/nvim.out" 2>&1 || {
            fail "neovim on $(basename "$file") ended with $?"
            cat "$work/nvim.out" >&2
        }
    }
    printf 'vim.cmd("write")\n' >"$work/write.lua"
    package="$project/sql dir/logger.pks"
    cp "$corpus/logger/source_packages_logger.pks" "$package"
    chmod u+w "$package"
    lintaro-format "$package" >"$work/expected-package.pks"
    grep -q $'\r$' "$work/expected-package.pks" || fail "the package lost its CR LF line ends"
    grep -q '^create or replace package' "$work/expected-package.pks" ||
        fail "the project file did not reach the package"
    neovim "$package" started.lua write.lua
    expect_same "neovim formats through the language server" "$work/expected-package.pks" \
        "$package"

    cp "$project/sql dir/query.sql" "$project/sql dir/range.sql"
    lintaro-format --lines 3:3 "$project/sql dir/range.sql" >"$work/expected-range.sql"
    neovim "$project/sql dir/range.sql" started.lua range.lua
    expect_same "neovim range formatting through the language server" "$work/expected-range.sql" \
        "$project/sql dir/range.sql"
fi

# The external formatter's two commands, each line run with FILE set.
mapfile -t commands < <(snippet external)
[[ ${#commands[@]} -eq 2 ]] || fail "the external-formatter snippet has ${#commands[@]} commands"
export FILE="$project/sql dir/saved.sql"
printf '%s' "$script" >"$FILE"
bash -c "${commands[0]}" <"$FILE" >"$work/from-input.sql" || fail "${commands[0]} failed"
expect_same "external formatter on standard input" "$work/expected-all.sql" "$work/from-input.sql"
bash -c "${commands[1]}" || fail "${commands[1]} failed"
expect_same "external formatter in place" "$work/expected-all.sql" "$FILE"
unset FILE

# The CI step fails on the project until it is formatted.
ci=$(snippet ci | sed -n 's/^ *run: //p')
[[ -n $ci ]] || fail "the CI snippet has no run line"
if (cd "$project" && bash -c "$ci" >"$work/ci.out"); then
    fail "the CI step passed an unformatted project"
fi
grep -qx 'sql dir/query.sql' "$work/ci.out" || fail "the CI step did not name the file"
lintaro-format -i "$project"
(cd "$project" && bash -c "$ci") || fail "the CI step failed a formatted project"

# pre-commit: a local clone of this repository, its hook file as it stands in the source.
git_quiet() { git -c user.name=test -c user.email=test@example.com -c init.defaultBranch=main "$@"; }
if ! command -v pre-commit >/dev/null; then
    fail "pre-commit is not installed: make deps installs it"
else
    hooks=$work/hooks
    if ! git clone -q --no-hardlinks "$source" "$hooks" 2>/dev/null; then
        git_quiet init -q "$hooks" # a source without its history
    fi
    cp "$source/.pre-commit-hooks.yaml" "$hooks/"
    git_quiet -C "$hooks" add .pre-commit-hooks.yaml
    git_quiet -C "$hooks" commit -q --allow-empty -m "the hook file under test"
    rev=$(git -C "$hooks" rev-parse HEAD)

    repo=$work/repo
    git_quiet init -q "$repo"
    snippet pre-commit | sed -e "s|^\( *- repo:\).*|\1 $hooks|" -e "s|^\( *rev:\).*|\1 $rev|" \
        >"$repo/.pre-commit-config.yaml"
    printf 'select a from t\n' >"$repo/query.sql"
    printf 'create or replace package p is procedure x; end;\n/\n' >"$repo/pkg.PKS"
    printf 'select   not sql\n' >"$repo/notes.txt"
    mkdir -p "$repo/gen"
    printf 'select   kept from t\n' >"$repo/gen/generated.sql"
    printf 'gen/\n' >"$repo/.lintaroignore"
    export PRE_COMMIT_HOME=$work/pre-commit-cache
    cd "$repo"
    git_quiet add -A
    git_quiet commit -q -m "first" --no-verify
    pre-commit install >/dev/null

    # A commit of unformatted SQL stops, with the files formatted; added again, it goes through.
    printf 'select b from u\n' >"$repo/second.sql"
    git_quiet add second.sql
    if git_quiet commit -q -m "second" >"$work/hook.out" 2>&1; then
        fail "the hook passed unformatted SQL"
        cat "$work/hook.out" >&2
    fi
    printf 'SELECT b\n  FROM u\n' >"$work/second.sql"
    expect_same "the hook formatted the staged file" "$work/second.sql" "$repo/second.sql"
    git_quiet add second.sql
    git_quiet commit -q -m "second" >"$work/hook.out" 2>&1 || {
        fail "the hook failed formatted SQL"
        cat "$work/hook.out" >&2
    }

    # Over every file: the unformatted SQL is formatted, other files and ignored ones are not.
    if pre-commit run --all-files >"$work/all.out" 2>&1; then
        fail "pre-commit run --all-files passed unformatted SQL"
    fi
    printf 'SELECT a\n  FROM t\n' >"$work/query.sql"
    expect_same "pre-commit formatted query.sql" "$work/query.sql" "$repo/query.sql"
    grep -q '^CREATE OR REPLACE PACKAGE' "$repo/pkg.PKS" || fail "pre-commit left pkg.PKS"
    [[ $(cat "$repo/notes.txt") == 'select   not sql' ]] || fail "pre-commit changed notes.txt"
    [[ $(cat "$repo/gen/generated.sql") == 'select   kept from t' ]] ||
        fail "pre-commit changed an ignored file"
    pre-commit run --all-files >"$work/all.out" 2>&1 || {
        fail "pre-commit run --all-files failed on formatted files"
        cat "$work/all.out" >&2
    }
    cd "$work"
fi

if ((failures > 0)); then
    echo "$failures of the README's editor and CI snippets failed" >&2
    exit 1
fi
echo "the README's editor and CI snippets work"
