#!/usr/bin/env bash
# Pictures of the formatter's main window, taken on the virtual display this runs on (start it
# under xvfb-run): SQL is pasted into "SQL Input" and formatted through the menu the way a user
# would, and each step is written as a PNG into the given folder.
#   scripts/screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
lintaro="$1/bin/lintaro"
out=$2
sample="$(dirname "$0")/../resources/sample.sql"

work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
# A first start of its own: no settings, options or window layout of the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$out"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$lintaro" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Lintaro$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool windowfocus --sync "$window"

# shot NAME [whole]: the main window's area, or the whole screen for dialogs beside it.
shot() {
    sleep 0.7
    if [[ ${2:-} == whole ]]; then
        import -window root "$out/$1.png"
    else
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1.png"
    fi
    echo "wrote $out/$1.png"
}

xclip -selection clipboard -i "$sample"
xdotool key ctrl+v
shot 1-input
xdotool key alt+e
shot 2-edit-menu
xdotool key Right
shot 3-format-menu
xdotool key f
shot 4-formatted
xdotool key alt+v e
shot 5-editor-preference whole
xdotool key Escape
# Without a window manager the focus does not go back by itself.
xdotool windowfocus --sync "$window"
xdotool key ctrl+f
sleep 0.5
xdotool type --delay 20 'order_id'
xdotool key Return
shot 6-find whole
