#!/usr/bin/env bash
# lintaro-format.exe of the Windows build under Wine, against this build's lintaro-format: the
# Windows pieces' own tests; every file of the human_resources schema formatted alike, one by one
# and as a folder with two jobs; --in-place keeping each encoding, byte-order mark and CR LF, also
# under a name no code page holds; the options stored in the registry, as the desktop formatter
# stores them on Windows, and --settings FILE. Skipped (77) where Wine or the build is missing.
#   windows_wine.sh WINDOWS_BUILD_DIR LINUX_LINTARO_FORMAT CORPUS_DIR
set -euo pipefail
windows_build=$(realpath "$1")
linux=$(realpath "$2")
corpus=$3
hr="$corpus/db-sample-schemas/human_resources"

if ! command -v wine >/dev/null; then
    echo "SKIPPED: Wine is not installed (make deps installs Debian's wine); lintaro-format.exe was not run"
    exit 77
fi
if [[ ! -f $windows_build/build.ninja ]]; then
    echo "SKIPPED: no Windows build in $windows_build (make windows makes it)"
    exit 77
fi
# The Windows build is brought up to date first, so that both sides format with the same sources.
cmake --build "$windows_build" --target lintaro-format windows_tests >"$windows_build/wine-test-build.log" 2>&1 ||
    { cat "$windows_build/wine-test-build.log" >&2; exit 1; }
exe="$windows_build/bin/lintaro-format.exe"

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
win() { wine "$@"; }
windows_path() { winepath -w "$1" 2>/dev/null; }

wineboot --init >/dev/null 2>&1 || wine wineboot --init >/dev/null 2>&1
echo "Wine $(wine --version), prefix $WINEPREFIX"

# ---- the Windows pieces' own tests: files, paths, processors, the registry profile ----
if win "$windows_build/bin/windows_tests.exe" >"$work/unit.log" 2>&1; then
    grep -E '^\[  PASSED  \]' "$work/unit.log"
else
    cat "$work/unit.log" >&2
    fail "windows_tests.exe failed"
fi

# ---- the corpus, file by file and as a folder ----
cd "$work"
count=0
for file in "$hr"/*; do
    expected=$("$linux" --defaults "$file" | od -An -tx1)
    actual=$(win "$exe" --defaults "$(windows_path "$file")" | od -An -tx1) || fail "$(basename "$file"): exit $?"
    if [[ $expected == "$actual" ]]; then
        count=$((count + 1))
    else
        fail "$(basename "$file") is formatted otherwise than on Linux"
    fi
done
echo "$count files of human_resources formatted as on Linux"
cmp -s <("$linux" --defaults -j 2 "$hr") <(win "$exe" --defaults -j 2 "$(windows_path "$hr")") ||
    fail "the folder with two jobs is formatted otherwise than on Linux"
# The language server is not in this build: it says so rather than serving.
status=0
win "$exe" --lsp </dev/null >"$work/lsp.out" 2>"$work/lsp.err" || status=$?
[[ $status == 2 && ! -s $work/lsp.out ]] && grep -qF -- "--lsp is not available" "$work/lsp.err" ||
    fail "--lsp: exit $status, $(cat "$work/lsp.err")"
if win "$exe" --defaults --check "$(windows_path "$hr/hr_code.sql")" >"$work/check.out"; then
    fail "--check found nothing to change in hr_code.sql"
fi

# ---- --in-place: encodings, marks and CR LF ----
mkdir -p "$work/linux" "$work/windows"
sed 's/$/\r/' "$hr/hr_code.sql" >"$work/crlf.sql"
{ printf -- '-- caf\xe9\r\n'; cat "$work/crlf.sql"; } >"$work/latin1.sql"
name=$'D\xc3\xa4t\xc3\xa4 \xe2\x9c\x93.sql'
for folder in linux windows; do
    cp "$work/crlf.sql" "$work/$folder/utf8.sql"
    { printf '\xef\xbb\xbf'; cat "$work/crlf.sql"; } >"$work/$folder/utf8-mark.sql"
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$work/crlf.sql"; } >"$work/$folder/utf16le.sql"
    { printf '\xfe\xff'; iconv -f UTF-8 -t UTF-16BE "$work/crlf.sql"; } >"$work/$folder/utf16be.sql"
    cp "$work/latin1.sql" "$work/$folder/latin1.sql"
    cp "$work/crlf.sql" "$work/$folder/$name"
done
cp -r "$work/linux" "$work/before"
(cd "$work/linux" && "$linux" --defaults -i ./*.sql) || fail "Linux --in-place failed"
win "$exe" --defaults -i "$(windows_path "$work/windows")" || fail "--in-place failed: exit $?"
for file in "$work"/before/*; do
    base=$(basename "$file")
    if cmp -s "$file" "$work/windows/$base"; then
        fail "--in-place left $base as it was"
    elif ! cmp -s "$work/linux/$base" "$work/windows/$base"; then
        fail "--in-place wrote $base otherwise than on Linux"
    fi
done
for base in utf8-mark.sql utf16le.sql utf16be.sql; do
    [[ $(head -c 3 "$work/before/$base" | od -An -tx1) == $(head -c 3 "$work/windows/$base" | od -An -tx1) ]] ||
        fail "--in-place changed the byte-order mark of $base"
done
for base in utf8.sql "$name" latin1.sql; do
    [[ $(grep -c $'\r$' "$work/windows/$base") == $(wc -l <"$work/windows/$base") ]] ||
        fail "$base has line ends without CR after --in-place"
    grep -q $'\r\r' "$work/windows/$base" && fail "$base has doubled CRs after --in-place"
done
grep -q $'caf\xe9' "$work/windows/latin1.sql" || fail "latin1.sql lost its Latin-1 byte"
[[ -z $(ls -A "$work/windows" | grep -v '\.sql$') ]] || fail "--in-place left files behind: $(ls -A "$work/windows")"
if win "$exe" --defaults --check "$(windows_path "$work/windows")" >/dev/null; then
    echo "--in-place kept every encoding, mark and CR LF, and a second run finds nothing to change"
else
    fail "--check finds changes after --in-place"
fi

# ---- the options in the registry ----
key='HKEY_CURRENT_USER\Software\Trelvor Software\Lintaro'
win "$exe" "$(windows_path "$hr/hr_code.sql")" >/dev/null
if win reg query "$key" >/dev/null 2>&1; then fail "lintaro-format wrote the registry"; fi
win "$exe" --print-settings 2>"$work/source" >/dev/null
grep -qF "no per-user store" "$work/source" || fail "without a store: $(cat "$work/source")"

# The same options stored on both sides, as each desktop formatter would store them.
"$linux" --defaults -s CAlignment.m_bRight=0 -s CSelect.m_nColumnListComma=0 --print-settings \
    2>/dev/null | tr -d '\r' >"$work/settings.ini"
mkdir -p "$work/config/Trelvor Software"
{ cat "$work/settings.ini"; printf 'CGeneral\\m_sStr=Str\n'; } >"$work/config/Trelvor Software/Lintaro.conf"
{
    printf 'Windows Registry Editor Version 5.00\r\n'
    group=
    { grep '\\' "$work/settings.ini"; printf 'CGeneral\\m_sStr=Str\n'; } | sort -t '\' -k1,1 -s |
        while IFS='=' read -r entry value; do
            if [[ ${entry%%\\*} != "$group" ]]; then
                group=${entry%%\\*}
                printf '\r\n[%s\\Options\\%s]\r\n' "$key" "$group"
            fi
            printf '"%s"="%s"\r\n' "${entry#*\\}" "$value"
        done
} >"$work/options.reg"
win regedit /S "$(windows_path "$work/options.reg")" || fail "regedit could not store the options"
[[ $(win reg query "$key\\Options\\CAlignment" /v m_bRight 2>/dev/null | tr -d '\r' | grep m_bRight | awk '{print $2, $3}') == "REG_SZ 0" ]] ||
    fail "the options are not in the registry as the formatter stores them"
expected=$(XDG_CONFIG_HOME="$work/config" "$linux" "$hr/hr_code.sql")
[[ $expected != $("$linux" --defaults "$hr/hr_code.sql") ]] || fail "the stored options change nothing"
[[ $(win "$exe" "$(windows_path "$hr/hr_code.sql")") == "$expected" ]] ||
    fail "the options in the registry are not used as on Linux"
win "$exe" --print-settings 2>"$work/source" >/dev/null
grep -qF "the per-user store $key" "$work/source" || fail "the store is named: $(cat "$work/source")"

# --settings FILE, a Windows text file, over the registry's options.
printf '[Options]\r\nCAlignment\\m_bRight=1\r\n' >"$work/right.ini"
[[ $(win "$exe" --settings "$(windows_path "$work/right.ini")" "$(windows_path "$hr/hr_code.sql")") == \
   $("$linux" --settings "$work/right.ini" "$hr/hr_code.sql") ]] ||
    fail "--settings FILE is read otherwise than on Linux"
if win "$exe" --settings 'C:\no\such.ini' "$(windows_path "$hr/hr_code.sql")" 2>"$work/error" >/dev/null; then
    fail "a missing --settings file was taken"
else
    [[ $? == 2 ]] || fail "a missing --settings file gave another exit status"
fi
grep -qF -- '--settings C:\no\such.ini:' "$work/error" || fail "a missing settings file: $(cat "$work/error")"

if ((failures)); then
    exit 1
fi
echo "lintaro-format.exe under Wine formats, rewrites and reads its options as on Linux"
