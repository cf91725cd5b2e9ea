#!/usr/bin/env bash
# Runs the real program under a virtual X display on a temporary copy of the application folder.
#
#   run_program.sh check APP_FOLDER SEED_TOOL
#       With the owner already saved: the program must come up to its main window (found by its caption among
#       the display's windows) without writing error.log; it is then killed.
#   run_program.sh screenshots APP_FOLDER SEED_TOOL OUT_FOLDER DEMO_DATA_TOOL
#       Saves splash.png, owner-form.png (first start, no owner yet) and main-window.png into OUT_FOLDER, then,
#       on a database filled by DEMO_DATA_TOOL, report-scores.png, report-address-book.png, report-season-earnings.png and progress-chart.png
#       opened from the "Stats & Reports" menu with the keyboard.
#   run_program.sh help-picture APP_FOLDER SEED_TOOL OUT_FOLDER
#       Saves the help's pictures into OUT_FOLDER: main-window.png, the main window with its "Stats & Reports" menu
#       open at the size the welcome page shows it, and menus.png, every menu of the menu bar open, side by side.
set -euo pipefail

mode="$1"
app_source="$(cd "$2" && pwd)"
seed_tool="$3"
out_folder="${4:-}"
demo_tool="${5:-}"

main_caption='Spurvane  -  2.2.1    Main Screen Menu'
splash_caption='Initializing the database, please wait...'
owner_caption='Spurvane  -  2.2   Owner Information'

work="$(mktemp -d)"
program_pid=""
cleanup()
{
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A private home, settings and runtime folder: neither a running copy of the user's nor the user's settings count.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8

fresh_copy()
{
    rm -rf "$work/app"
    cp -a "$app_source" "$work/app"
    rm -f "$work/app/error.log"
}

window_shown()
{
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\""
}

# Starts the program and waits up to the given seconds for a window with the caption.
start_and_wait_for()
{
    local caption="$1" seconds="$2"
    "$work/app/rodeo" >"$work/program.out" 2>&1 &
    program_pid=$!
    local tries=$((seconds * 5))
    while [ "$tries" -gt 0 ]; do
        if window_shown "$caption"; then
            return 0
        fi
        if ! kill -0 "$program_pid" 2>/dev/null; then
            echo "the program ended before its window \"$caption\" showed" >&2
            cat "$work/program.out" >&2
            program_pid=""
            return 1
        fi
        sleep 0.2
        tries=$((tries - 1))
    done
    echo "no window \"$caption\" within $seconds seconds" >&2
    xwininfo -root -tree >&2 || true
    return 1
}

stop_program()
{
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

screenshot()
{
    # Let the window finish painting first.
    sleep 1
    import -window root "$1"
}

start_window_manager()
{
    # Maximizing needs a window manager; without one the check still works, the pictures just look plainer.
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        # It is ready once it has announced itself on the root window.
        local tries=50
        while [ "$tries" -gt 0 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
            sleep 0.1
            tries=$((tries - 1))
        done
    fi
}

inside_display()
{
    start_window_manager
    case "$mode" in
    check)
        fresh_copy
        "$seed_tool" "$work/app"
        start_and_wait_for "$main_caption" 60
        stop_program
        if [ -e "$work/app/error.log" ]; then
            echo "the program wrote error.log:" >&2
            cat "$work/app/error.log" >&2
            return 1
        fi
        echo "main window shown: $main_caption"
        ;;
    screenshots)
        mkdir -p "$out_folder"
        fresh_copy
        start_and_wait_for "$owner_caption" 30
        screenshot "$out_folder/owner-form.png"
        stop_program
        fresh_copy
        "$seed_tool" "$work/app"
        start_and_wait_for "$splash_caption" 30
        screenshot "$out_folder/splash.png"
        start_and_wait_for_running "$main_caption" 30
        screenshot "$out_folder/main-window.png"
        stop_program
        if [ -n "$demo_tool" ]; then
            report_screenshots
        fi
        echo "screenshots in $out_folder"
        ;;
    help-picture)
        fresh_copy
        "$seed_tool" "$work/app"
        start_and_wait_for "$main_caption" 60
        xdotool search --name "$main_caption" windowactivate --sync
        sleep 1
        menus_picture "$out_folder/menus.png"
        xdotool key alt+s
        sleep 1
        import -window root -resize '560x350!' "$out_folder/main-window.png"
        stop_program
        echo "help pictures in $out_folder"
        ;;
    *)
        echo "unknown mode $mode" >&2
        return 2
        ;;
    esac
}

# Opens each menu of the menu bar in turn (File, Utilities, Stats & Reports, Tools, Windows, Help by their Alt
# letters), cuts out what changed on the screen (the menu's title and its list), and lays the six side by side.
menus_picture()
{
    local out_file="$1" key part box
    local parts=()
    import -window root "$work/closed.png"
    for key in f u s t w h; do
        xdotool key "alt+$key"
        sleep 1
        import -window root "$work/open-$key.png"
        xdotool key Escape
        xdotool key Escape
        sleep 0.5
        box="$(convert "$work/closed.png" "$work/open-$key.png" -compose difference -composite \
            -colorspace gray -threshold 2% -format '%@' info:)"
        part="$work/menu-$key.png"
        convert "$work/open-$key.png" -crop "$box" +repage -bordercolor '#d9d9d9' -border 4 "$part"
        parts+=("$part")
    done
    montage "${parts[@]}" -tile 3x2 -geometry +8+8 -gravity northwest -background '#d9d9d9' "$out_file"
}

# Alt+S opens "Stats & Reports"; its entries: the score summary, the address book, season earnings and the
# progress chart.
open_report()
{
    local downs="$1"
    xdotool search --name "$main_caption" windowactivate --sync
    xdotool key alt+s
    sleep 0.5
    for _ in $(seq "$downs"); do
        xdotool key Down
    done
    xdotool key Return
    sleep 2
}

report_screenshots()
{
    fresh_copy
    rm -f "$work/app/events/rodeo.mdb"
    "$demo_tool" "$work/app" >/dev/null
    start_and_wait_for "$main_caption" 60
    open_report 0
    screenshot "$out_folder/report-scores.png"
    open_report 1
    screenshot "$out_folder/report-address-book.png"
    open_report 2
    screenshot "$out_folder/report-season-earnings.png"
    open_report 3
    screenshot "$out_folder/progress-chart.png"
    stop_program
}

# Waits for a further window of the program already started.
start_and_wait_for_running()
{
    local caption="$1" seconds="$2"
    local tries=$((seconds * 5))
    while [ "$tries" -gt 0 ]; do
        if window_shown "$caption"; then
            return 0
        fi
        sleep 0.2
        tries=$((tries - 1))
    done
    echo "no window \"$caption\" within $seconds seconds" >&2
    return 1
}

if [ -z "${SPURVANE_INSIDE_XVFB:-}" ]; then
    export SPURVANE_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
inside_display
