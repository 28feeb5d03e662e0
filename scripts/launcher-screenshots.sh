#!/usr/bin/env bash
# Pictures of the launcher, taken on the virtual display this runs on (start it under xvfb-run):
# its tray menu in a tray (trayer, under openbox) and its Options window, reached through that
# menu the way a user would, each written as a PNG into the given folder.
#   scripts/launcher-screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
zev="$1/bin/zev"
out=$2

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
# A first start of its own, with two hot keys already chosen so the Options window shows them.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$out" "$XDG_CONFIG_HOME/Trelvor Software"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat > "$XDG_CONFIG_HOME/Trelvor Software/ZEV.conf" <<'EOF'
[Options]
CGeneral\m_sStr=Str
CGeneral\m_bStartWithStartUp=1
CGeneral\m_nHkShowZEV=838
CGeneral\m_nHkFormatClipboard=839
EOF

openbox --sm-disable 2>/dev/null &
pids+=($!)
timeout 30 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; do sleep 0.2; done'
trayer --edge bottom --align right --widthtype pixel --width 200 --height 32 --SetDockType true &
pids+=($!)
"$zev" &
pids+=($!)

# The docked icon is the launcher's only visible window until a menu or the dialog opens.
icon=$(timeout 30 xdotool search --sync --onlyvisible --classname '^zev$' | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$icon")"
icon_x=$((X + WIDTH / 2)) icon_y=$((Y + HEIGHT / 2))

xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 0.8
# The menu opens above the icon at the bottom right: the corner of the screen holds both.
eval "$(xdotool getdisplaygeometry --shell)"
import -window root -crop "320x240+$((WIDTH - 320))+$((HEIGHT - 240))" +repage "$out/launcher-1-tray-menu.png"
echo "wrote $out/launcher-1-tray-menu.png"

xdotool key o
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Options$' | head -1)
sleep 0.8
import -frame -window "$dialog" "$out/launcher-2-options.png"
echo "wrote $out/launcher-2-options.png"

xdotool key Escape
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 0.5
xdotool key e
timeout 15 tail --pid="${pids[2]}" -f /dev/null
echo "the launcher ended through Exit"
