#!/usr/bin/env bash
# Clipboard mode on a real X display (run it under xvfb-run): other programs put SQL text, an
# image or an empty text on the clipboard, the formatter runs with "/clipboard", and other
# programs read what the clipboard holds afterwards, also long after the formatter has ended.
#   clipboard_mode.sh LINTARO CLIPBOARD_HOLDER CLIPBOARD_MANAGER LINTARO_FORMAT SQL_FILE
set -euo pipefail
lintaro=$1
holder=$2
manager=$3
lintaro_format=$4
sql_file=$5

work=$(mktemp -d)
children=()
cleanup() {
    for pid in "${children[@]}" $(holders); do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }
clipboard() { xclip -selection clipboard -o "$@" 2>/dev/null; }
clipboard_is() { [[ "$(clipboard)" == "$1" ]]; }
# Whether the process runs: it exists and has not ended unreaped (state Z or X, which follows
# the command name in parentheses).
running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    [[ ${stat##*) } != [ZX]* ]]
}
ended() { ! running "$1"; }
formatter_window() { xdotool search --onlyvisible --name '^Lintaro$' 2>/dev/null | head -1; }
shows_window() { [[ -n "$(formatter_window)" ]]; }
# wait_until SECONDS COMMAND...: whether the command succeeds within that many seconds.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}
# The clipboard holders that run on this display, one pid a line.
holders() {
    local process arguments
    for process in /proc/[0-9]*; do
        [[ $process/exe -ef $holder ]] || continue
        mapfile -d '' arguments <"$process/cmdline" 2>/dev/null || continue
        [[ ${arguments[2]-} == "$DISPLAY" ]] && running "${process#/proc/}" && echo "${process#/proc/}"
    done
    return 0
}
no_holder() { [[ -z "$(holders)" ]]; }
one_holder() { [[ $(holders | wc -l) == 1 ]]; }
# The clipboard holder, once exactly one runs.
the_holder() {
    wait_until 5 one_holder || fail "holders running: $(holders | xargs)"
    holders
}
# Formats the clipboard; fails when the formatter has not returned after 5 seconds or said
# anything.
format_clipboard() {
    local status=0
    timeout 5 "$lintaro" /clipboard >"$work/output" 2>&1 || status=$?
    ((status == 0)) || fail "lintaro /clipboard ended with status $status: $(<"$work/output")"
    [[ ! -s $work/output ]] || fail "lintaro /clipboard said: $(<"$work/output")"
}

sql="select a, b from t where x = 'café €'"
formatted=$'SELECT a\n      ,b\n  FROM t\n WHERE x = \'café €\''

echo "--- the formatter returns at once, and the formatted text stays on the clipboard"
printf '%s' "$sql" | xclip -selection clipboard -i
format_clipboard
! shows_window || fail "clipboard mode showed a window"
clipboard_is "$formatted" || fail "the clipboard holds: $(clipboard)"
first=$(the_holder)
# It holds nothing of the caller's: not its terminal, nor a pipe the caller reads to its end.
(($(ps -o sid= -p "$first") != $(ps -o sid= -p $$))) || fail "the holder is in the caller's session"
for stream in 0 1 2; do
    [[ $(readlink "/proc/$first/fd/$stream") == /dev/null ]] ||
        fail "the holder's stream $stream is $(readlink "/proc/$first/fd/$stream")"
done

echo "--- every program can paste it: UTF-8, Latin-1 and the plain TEXT target"
targets=$(clipboard -t TARGETS)
for target in TARGETS UTF8_STRING STRING TEXT 'text/plain;charset=utf-8'; do
    grep -qxF "$target" <<<"$targets" || fail "the clipboard does not offer $target: $targets"
done
[[ "$(clipboard -t 'text/plain;charset=utf-8')" == "$formatted" ]] ||
    fail "text/plain;charset=utf-8 gave: $(clipboard -t 'text/plain;charset=utf-8')"
# STRING is Latin-1: é is one byte, and € (which Latin-1 lacks) a question mark.
printf '%s' "${formatted//€/?}" | iconv -f UTF-8 -t ISO-8859-1 >"$work/latin1"
cmp -s <(clipboard -t STRING) "$work/latin1" || fail "STRING gave: $(clipboard -t STRING | od -c)"
# TEXT is UTF-8 here, as the text holds a character beyond Latin-1.
[[ "$(clipboard -t TEXT)" == "$formatted" ]] || fail "TEXT gave: $(clipboard -t TEXT)"
sleep 2
clipboard_is "$formatted" || fail "two seconds later the clipboard holds: $(clipboard)"

echo "--- formatting again reads the text from the holder, whose successor takes over"
format_clipboard
clipboard_is "$formatted" || fail "formatted twice, the clipboard holds: $(clipboard)"
wait_until 5 ended "$first" || fail "the first holder stayed after the second took the clipboard"
second=$(the_holder)

echo "--- another program takes the clipboard and the holder ends"
printf 'next' | xclip -selection clipboard -i
wait_until 5 ended "$second" || fail "the holder stayed after another program took the clipboard"
clipboard_is next || fail "the other program's text is not on the clipboard"

echo "--- a text of megabytes pastes whole"
piece=$(<"$sql_file")
for ((size = 0; size < 2 * 1024 * 1024; size += ${#piece} + 1)); do
    printf '%s\n' "$piece"
done >"$work/large.sql"
xclip -selection clipboard -i "$work/large.sql"
format_clipboard
"$lintaro_format" --defaults "$work/large.sql" >"$work/large.expected"
clipboard >"$work/large.pasted"
# The command-line formatter ends its output with a line feed.
cmp -s <(cat "$work/large.pasted" && echo) "$work/large.expected" ||
    fail "the pasted text ($(stat -c %s "$work/large.pasted") bytes) differs from the formatted file ($(stat -c %s "$work/large.expected") bytes)"
cmp -s <(clipboard -t STRING) "$work/large.pasted" || fail "the large text differs as STRING"
printf 'next' | xclip -selection clipboard -i
wait_until 5 no_holder || fail "the holder of the large text stayed"

echo "--- an image stays on the clipboard and the user is told once"
base64 -d >"$work/dot.png" <<<'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=='
xclip -selection clipboard -t image/png -i "$work/dot.png"
"$lintaro" /clipboard &
pid=$!
children+=("$pid")
wait_until 20 shows_window || fail "no message was shown"
box=$(formatter_window)
running "$pid" || fail "the formatter did not wait for the message to be answered"
xdotool windowfocus --sync "$box" key Return
wait_until 15 ended "$pid" || fail "answering the message did not end the formatter"
wait "$pid" || fail "the formatter ended with status $?"
clipboard -t TARGETS | grep -qx image/png || fail "the image left the clipboard"
cmp -s <(clipboard -t image/png) "$work/dot.png" || fail "the image on the clipboard changed"
no_holder || fail "a holder runs although there was no text"

echo "--- an empty text ends the formatter quietly"
printf '' | xclip -selection clipboard -i
timeout 20 "$lintaro" /clipboard || fail "the formatter did not end by itself (status $?)"
clipboard_is '' || fail "the clipboard changed to: $(clipboard)"

echo "--- without the holder beside it, the formatter keeps the text itself"
mkdir "$work/alone"
cp "$lintaro" "$work/alone/lintaro"
printf '%s' "$sql" | xclip -selection clipboard -i
"$work/alone/lintaro" /clipboard 2>"$work/alone.log" &
pid=$!
children+=("$pid")
wait_until 20 clipboard_is "$formatted" || fail "the clipboard holds: $(clipboard)"
running "$pid" || fail "the formatter ended while it held the only copy of the text"
grep -q "kept by this program" "$work/alone.log" || fail "the formatter did not say so: $(<"$work/alone.log")"
printf 'next' | xclip -selection clipboard -i
wait_until 15 ended "$pid" || fail "the formatter stayed after another program took the clipboard"
wait "$pid" || fail "the formatter ended with status $?"

echo "--- a clipboard manager takes the text over and the holder ends at once"
"$manager" >"$work/manager.log" &
children+=("$!")
wait_until 10 grep -qx ready "$work/manager.log" || fail "the clipboard manager did not start"
printf '%s' "$sql" | xclip -selection clipboard -i
format_clipboard
wait_until 5 grep -qx saved "$work/manager.log" || fail "the clipboard manager was not given the text"
wait_until 5 no_holder || fail "the holder stayed after the clipboard manager had saved the text"
clipboard_is "$formatted" || fail "the clipboard manager offers: $(clipboard)"

echo "all clipboard mode checks passed"
