#!/usr/bin/env bash
# Pictures of the formatter's main window, taken on the virtual display this runs on (start it
# under xvfb-run): SQL is pasted into "SQL Input" and formatted through the menu the way a user
# would, and each step is written as a PNG into the given folder. Then the View menu, the about
# box, the toolbar customisation dialog, and the window once for each side-bar page at the side
# bar's first width, with formatted SQL in "SQL Output".
#   scripts/screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
lintaro="$1/bin/lintaro"
out=$2
sample="$(dirname "$0")/../resources/sample.sql"

work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# A first start of its own: no settings, options or window layout of the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
settings="$XDG_CONFIG_HOME/Trelvor Software/Lintaro.conf"
mkdir -p "$HOME" "$out"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# start: the formatter up, focused, its geometry in X, Y, WIDTH, HEIGHT.
start() {
    "$lintaro" &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Lintaro$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool windowfocus --sync "$window"
}

# quit: File > Exit, which keeps the window's layout for the next start.
quit() {
    xdotool windowfocus --sync "$window"
    xdotool key alt+f x
    wait "$pid"
    pid=
}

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

start
xclip -selection clipboard -i "$sample"
xdotool key ctrl+v
shot 1-input
xdotool key alt+e
shot 2-edit-menu
xdotool key Right
shot 3-format-menu
xdotool key f
shot 4-formatted
xdotool key alt+v
shot 5-view-menu
xdotool key e
shot 6-editor-preference whole
xdotool key Escape
# Without a window manager the focus does not go back by itself.
xdotool windowfocus --sync "$window"
xdotool key ctrl+f
sleep 0.5
xdotool type --delay 20 'order_id'
xdotool key Return
shot 7-find whole
xdotool key Escape
xdotool windowfocus --sync "$window"
xdotool key alt+h a
shot 8-about whole
xdotool key Escape
xdotool windowfocus --sync "$window"
# View > Customize..., the fourth item.
xdotool key alt+v Down Down Down Return
shot 9-customize whole
xdotool key Escape
quit

# The window opens on the side-bar page it was closed with. The PL/SQL page shows a procedure.
page=0
for name in alignments select commas parentheses case capitalisation comments plsql; do
    sed -i "s/^SideBarPage=.*/SideBarPage=$page/" "$settings"
    if [[ $name == plsql ]]; then
        xclip -selection clipboard -i <<'SQL'
create or replace procedure raise_salary(p_id in number, p_pct in number) is
l_sal number; begin select salary into l_sal from employees where employee_id = p_id;
if l_sal > 10000 then update employees set salary = salary * 2 where employee_id = p_id; elsif l_sal > 5000 then
for r in 1 .. 3 loop l_sal := l_sal + r; end loop; else null; end if;
exception when no_data_found then l_sal := 0; when others then raise; end raise_salary;
/
SQL
    fi
    start
    xdotool key ctrl+v
    xdotool key alt+e Right f
    shot "$((page + 10))-page-$name"
    quit
    page=$((page + 1))
done
