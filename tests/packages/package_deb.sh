#!/usr/bin/env bash
# Builds the Debian package from the build, checks what it holds and lintian's verdict on it, then
# unpacks it into a root of its own (dpkg -x) and runs the programs from there: lintaro-format
# formats as the build's does and its manual page names every option of --help; on a display of
# its own the formatter finds its help page and editor files in that root's /usr/share/lintaro,
# and zev's hot key starts that root's formatter in clipboard mode, whose helper keeps the result.
#   package_deb.sh BUILD_DIR VERSION CORPUS_DIR
set -euo pipefail
build=$1
version=$2
corpus=$3
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
package=$(ls "$work"/package/lintaro_*.deb)
[[ $(basename "$package") == "lintaro_${version}_$(dpkg --print-architecture).deb" ]] ||
    fail "the package is named $(basename "$package")"

# ---- what the package says and holds ----
field() { dpkg-deb -f "$package" "$1"; }
[[ $(field Package) == lintaro ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
# The libraries the programs link, as dpkg-shlibdeps finds them.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 'libqscintilla2-qt6-[0-9]*' \
    libx11-6; do
    grep -qx "$library" <<<"$depends" || fail "Depends lacks $library: $(field Depends)"
done

dpkg-deb -c "$package" >"$work/contents"
expected=(
    ./usr/bin/lintaro ./usr/bin/zev ./usr/bin/lintaro-format
    ./usr/libexec/lintaro/lintaro-clipboard
    ./usr/share/lintaro/Lintaro.html ./usr/share/lintaro/kel_edit.ini
    ./usr/share/lintaro/kel_sqledit.cfg
    ./usr/share/applications/lintaro.desktop ./usr/share/applications/zev.desktop
    ./usr/share/icons/hicolor/256x256/apps/lintaro.png ./usr/share/icons/hicolor/48x48/apps/zev.png
    ./usr/share/man/man1/lintaro-format.1.gz ./usr/share/man/man1/lintaro.1.gz
    ./usr/share/man/man1/zev.1.gz
    ./usr/share/doc/lintaro/copyright ./usr/share/doc/lintaro/changelog.gz
)
for path in "${expected[@]}"; do
    grep -q " $path\$" "$work/contents" || fail "the package lacks $path"
done
awk '$2 != "root/root" { print }' "$work/contents" | grep . && fail "files not owned by root"

# lintian's errors fail the test; its warnings are shown.
if command -v lintian >/dev/null; then
    lintian --fail-on error --display-level ">=warning" "$package" >"$work/lintian.log" 2>&1 ||
        fail "lintian reports errors"
    sed 's/^/lintian: /' "$work/lintian.log"
else
    echo "lintian is not installed (make deps installs it): the package was not checked with it"
fi

# ---- the unpacked programs ----
root="$work/root"
dpkg -x "$package" "$root"
usr="$root/usr"

for file in "$corpus"/db-sample-schemas/human_resources/hr_code.sql "$corpus"/logger/*.pkb; do
    [[ -f $file ]] || continue
    cmp -s <("$build/bin/lintaro-format" --defaults "$file") <("$usr/bin/lintaro-format" --defaults "$file") ||
        fail "the installed lintaro-format formats $(basename "$file") otherwise than the build's"
done
[[ $("$usr/bin/lintaro-format" --version) == "lintaro-format $version" ]] ||
    fail "the installed lintaro-format says it is $("$usr/bin/lintaro-format" --version)"

# The manual page comes from the usage: each option of --help is in it, and man reads it cleanly.
LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$usr/share/man/man1/lintaro-format.1.gz" \
    >"$work/man.txt" 2>"$work/man.log" || fail "man cannot show lintaro-format(1)"
[[ -s $work/man.log ]] && fail "man warns about lintaro-format(1): $(cat "$work/man.log")"
for option in $("$usr/bin/lintaro-format" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
    grep -qF -- "$option" "$work/man.txt" || fail "lintaro-format(1) does not name $option"
done
grep -qF "lintaro-format [OPTION]... [FILE]..." "$work/man.txt" || fail "lintaro-format(1) has no synopsis"

for program in lintaro zev; do
    grep -qx "TryExec=/usr/bin/$program" "$usr/share/applications/$program.desktop" ||
        fail "$program.desktop does not start /usr/bin/$program"
done
grep -qx 'Exec="/usr/bin/lintaro" %f' "$usr/share/applications/lintaro.desktop" ||
    fail "lintaro.desktop does not hand a file to the formatter"
grep -qx 'MimeType=text/x-sql;' "$usr/share/applications/lintaro.desktop" ||
    fail "lintaro.desktop is not for SQL files"

# On a display of its own, with a stand-in for the desktop's viewer that notes what it opens.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$work/tools"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$work/tools/xdg-open" <<VIEWER
#!/bin/sh
echo "\$1" >>"$work/opened"
VIEWER
chmod +x "$work/tools/xdg-open"
mkdir -p "$XDG_CONFIG_HOME/Trelvor Software"
# zev's clipboard hot key is Ctrl+Shift+G; the marker says that the options were stored.
printf '[Options]\nCGeneral\\m_sStr=Str\nCGeneral\\m_nHkFormatClipboard=%d\n' 0x347 \
    >"$XDG_CONFIG_HOME/Trelvor Software/ZEV.conf"

cat >"$work/display.sh" <<'DISPLAY'
set -u
usr=$1 work=$2
export PATH="$work/tools:$PATH" QT_QPA_PLATFORM=xcb
trap 'kill $(jobs -p) 2>/dev/null' EXIT
wait_for() { # CONDITION... : up to ten seconds
    for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
    return 1
}
# A server that never answers is the machine's fault, not the package's: the caller tries again.
wait_for xdpyinfo >/dev/null 2>&1 || exit 6
"$usr/bin/lintaro" &
formatter=$!
if ! wait_for xdotool search --pid "$formatter" --onlyvisible --name '^Lintaro$' >"$work/window"; then
    # Say whether the server that answered a moment ago still does, for the log.
    xdpyinfo >/dev/null 2>&1 || echo "the X server on $DISPLAY no longer answers" >&2
    exit 1
fi
window=$(head -1 "$work/window")
# The editors' files come from the installed share/lintaro on the first start.
wait_for test -s "$XDG_DATA_HOME/Lintaro/kel_sqledit.cfg" || exit 2
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+h && sleep 0.5 && xdotool key h
wait_for test -s "$work/opened" || exit 3
kill "$formatter"
wait "$formatter"

"$usr/bin/zev" &
launcher=$!
printf 'select a from t' | xclip -selection clipboard -i
sleep 1
xdotool key --clearmodifiers ctrl+shift+g
wait_for sh -c '[ "$(xclip -selection clipboard -o)" = "$(printf "SELECT a\n  FROM t")" ]' || exit 4
helper=0
for process in /proc/[0-9]*; do
    [ "$(readlink "$process/exe" 2>/dev/null)" = "$usr/libexec/lintaro/lintaro-clipboard" ] && helper=1
done
kill "$launcher"
wait "$launcher"
[ "$helper" = 1 ] || exit 5
exit 0
DISPLAY
steps=("" "the installed formatter showed no window" "the installed formatter did not take the editors' files from /usr/share/lintaro" "Help did not open the installed help page" "zev's hot key did not format the clipboard through the installed formatter" "the installed clipboard helper does not keep the result" "no X server answered")
# A display run that fails is tried once more on a new server, its reason and server log shown:
# on busy machines the formatter has once found no server where xdpyinfo had just found one.
# A fault of the package fails both runs.
for attempt in 1 2; do
    status=0
    xvfb-run -a -e "$work/xvfb.log" -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$work/display.sh" "$usr" "$work" || status=$?
    ((status != 0)) || break
    echo "display run $attempt: ${steps[$status]:-failed ($status)}" >&2
    sed 's/^/Xvfb: /' "$work/xvfb.log" >&2
done
if ((status != 0)); then
    fail "${steps[$status]:-the display run failed ($status)}"
fi
for file in kel_edit.ini kel_sqledit.cfg; do
    cmp -s "$usr/share/lintaro/$file" "$XDG_DATA_HOME/Lintaro/$file" ||
        fail "the installed formatter did not take $file from /usr/share/lintaro"
done
[[ ! -s $work/opened || $(head -1 "$work/opened") == "file://$usr/share/lintaro/Lintaro.html" ]] ||
    fail "Help opened $(head -1 "$work/opened")"

if ((failures)); then
    exit 1
fi
echo "package $(basename "$package") complete; its programs run from an unpacked root"
