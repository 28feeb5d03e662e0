#!/usr/bin/env bash
# Clipboard mode on a real X display (run it under xvfb-run): other programs put SQL text, an
# image or an empty text on the clipboard, the formatter runs with "/clipboard", and other
# programs read what the clipboard holds afterwards.
#   clipboard_mode.sh LINTARO CLIPBOARD_MANAGER
set -euo pipefail
lintaro=$1
manager=$2

work=$(mktemp -d)
children=()
cleanup() {
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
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
running() { kill -0 "$1" 2>/dev/null; }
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

sql='select a, b from t where x = 1'
formatted=$'SELECT a\n      ,b\n  FROM t\n WHERE x = 1'

echo "--- SQL text on the clipboard is replaced by its formatted text, without a window"
printf '%s' "$sql" | xclip -selection clipboard -i
"$lintaro" /clipboard &
pid=$!
children+=("$pid")
wait_until 20 clipboard_is "$formatted" || fail "the clipboard holds: $(clipboard)"
! shows_window || fail "clipboard mode showed a window"
# No clipboard manager runs: the text lives in the formatter until another program owns the
# clipboard.
running "$pid" || fail "the formatter ended while it held the only copy of the text"
clipboard_is "$formatted" || fail "a second read gave: $(clipboard)"
printf 'next' | xclip -selection clipboard -i
wait_until 15 ended "$pid" || fail "the formatter stayed after another program took the clipboard"
wait "$pid" || fail "the formatter ended with status $?"
clipboard_is next || fail "the other program's text is not on the clipboard"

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

echo "--- an empty text ends the formatter quietly"
printf '' | xclip -selection clipboard -i
timeout 20 "$lintaro" /clipboard || fail "the formatter did not end by itself (status $?)"
clipboard_is '' || fail "the clipboard changed to: $(clipboard)"

echo "--- a clipboard manager takes the text over as the formatter ends"
"$manager" >"$work/manager.log" &
children+=("$!")
wait_until 10 grep -qx ready "$work/manager.log" || fail "the clipboard manager did not start"
printf '%s' "$sql" | xclip -selection clipboard -i
started=$SECONDS
timeout 20 "$lintaro" /clipboard || fail "the formatter ended with status $?"
# With a manager there is nothing to wait for: the formatter ends well before its limit of 10 s.
((SECONDS - started < 8)) || fail "the formatter waited although a clipboard manager runs"
grep -qx saved "$work/manager.log" || fail "the clipboard manager was not given the text"
clipboard_is "$formatted" || fail "after the formatter ended the clipboard holds: $(clipboard)"

echo "all clipboard mode checks passed"
