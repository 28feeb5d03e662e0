#!/usr/bin/env bash
# Installs the build into a fresh prefix (with a blank in its name) and checks what lands there:
# the three programs and the clipboard holder, the files they ship with, the icons and the
# desktop entries; then that the installed programs run and find their files in share/lintaro.
#   install_tree.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
expected_version=$2
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
prefix="$work/pre fix"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for program in lintaro zev lintaro-format; do
    [[ -x "$prefix/bin/$program" ]] || fail "bin/$program is missing or not executable"
done
[[ -x "$prefix/libexec/lintaro/lintaro-clipboard" ]] ||
    fail "libexec/lintaro/lintaro-clipboard is missing or not executable"
[[ ! -e "$prefix/bin/lintaro-clipboard" ]] || fail "the clipboard helper is on the PATH"
for file in Lintaro.html kel_edit.ini kel_sqledit.cfg lintaro.png zev.png; do
    [[ -s "$prefix/share/lintaro/$file" ]] || fail "share/lintaro/$file is missing"
done
grep -q '<title>Welcome to Lintaro</title>' "$prefix/share/lintaro/Lintaro.html" ||
    fail "the help page is not titled \"Welcome to Lintaro\""
grep -qF -e "--version          \"lintaro-format $expected_version\"" \
    "$prefix/share/lintaro/Lintaro.html" ||
    fail "the help page does not show lintaro-format's usage of this version"
for size in 16 24 32 48 64 128 256; do
    [[ -s "$prefix/share/icons/hicolor/${size}x$size/apps/lintaro.png" ]] ||
        fail "no ${size}x$size lintaro icon"
done
for size in 16 24 32 48; do
    [[ -s "$prefix/share/icons/hicolor/${size}x$size/apps/zev.png" ]] || fail "no ${size}x$size zev icon"
done
for program in lintaro zev; do
    entry="$prefix/share/applications/$program.desktop"
    if [[ ! -s $entry ]]; then
        fail "share/applications/$program.desktop is missing"
        continue
    fi
    # The formatter takes the file that "Open with" hands it.
    exec_line="Exec=\"$prefix/bin/$program\""
    [[ $program == lintaro ]] && exec_line+=" %f"
    grep -qx "$exec_line" "$entry" || fail "$program.desktop: $(grep Exec= "$entry")"
    grep -qx "TryExec=$prefix/bin/$program" "$entry" || fail "$program.desktop: $(grep TryExec= "$entry")"
    grep -qx "Icon=$program" "$entry" || fail "$program.desktop has no icon $program"
    grep -qx "Type=Application" "$entry" || fail "$program.desktop is no application entry"
    [[ $program == zev ]] || grep -qx "MimeType=text/x-sql;" "$entry" ||
        fail "$program.desktop does not open SQL files"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "$program.desktop does not validate"
    fi
    grep -qF "$prefix/share/applications/$program.desktop" "$build/install_manifest.txt" ||
        fail "$program.desktop is not in the install manifest"
done

version=$("$prefix/bin/lintaro-format" --version) || fail "lintaro-format --version failed"
[[ $version == "lintaro-format $expected_version" ]] ||
    fail "lintaro-format --version said: $version"
formatted=$(echo "select a from t" | "$prefix/bin/lintaro-format" --defaults)
[[ $formatted == $'SELECT a\n  FROM t' ]] || fail "lintaro-format formatted: $formatted"

# The installed formatter, on a first start of its own, copies the editors' files from
# share/lintaro into its data folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$prefix/bin/lintaro" &
pid=$!
for _ in $(seq 100); do
    [[ -s "$XDG_DATA_HOME/Lintaro/kel_sqledit.cfg" ]] && break
    sleep 0.1
done
for file in kel_edit.ini kel_sqledit.cfg; do
    cmp -s "$prefix/share/lintaro/$file" "$XDG_DATA_HOME/Lintaro/$file" ||
        fail "the installed formatter did not take $file from share/lintaro"
done
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

# Clipboard mode of the installed formatter, on a display of its own: the installed holder keeps
# the result after the formatter has returned.
cat >"$work/clipboard.sh" <<'EOF'
printf 'select a from t' | xclip -selection clipboard -i
timeout 5 "$1/bin/lintaro" /clipboard || exit 1
[[ $(xclip -selection clipboard -o) == $'SELECT a\n  FROM t' ]] || exit 2
for process in /proc/[0-9]*; do
    [[ $(readlink "$process/exe" 2>/dev/null) == "$1/libexec/lintaro/lintaro-clipboard" ]] && exit 0
done
exit 3
EOF
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-nolisten tcp" bash "$work/clipboard.sh" "$prefix" ||
    fail "the installed formatter's clipboard mode failed (step $?)"

if ((failures)); then
    exit 1
fi
echo "installed tree complete"
