#!/usr/bin/env bash
# The launcher `spurvane` on an installed tree, for any user: it makes the user's own application folder with its
# database at the first start only, links the read-only files into it and starts the program there. The program
# itself is replaced by a stub that reports where and as what it was started.
#
#   launcher_test.sh BUILD_DIR
set -euo pipefail

build_dir="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
program_folder="$prefix/lib/spurvane"
[ -x "$program_folder/rodeo" ] || fail "no program installed"
[ ! -e "$prefix/events" ] || fail "the install made a database"
cat >"$program_folder/rodeo" <<'STUB'
#!/bin/sh
echo "folder=$(pwd)"
echo "started=$0"
STUB
chmod 755 "$program_folder/rodeo"

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
unset XDG_DATA_HOME
mkdir -p "$HOME"
app="$HOME/.local/share/Spurvane"

run_launcher()
{
    "$prefix/bin/spurvane" >"$work/out" 2>&1 || { cat "$work/out" >&2; fail "the launcher failed"; }
    grep -qxF "folder=$1" "$work/out" || { cat "$work/out" >&2; fail "the program did not run in $1"; }
    grep -qxF "started=$1/rodeo" "$work/out" || { cat "$work/out" >&2; fail "the program was not started from $1"; }
}

# First start: the folder, the user's only, with a new database and the read-only files linked in.
run_launcher "$app"
[ "$(stat -c %a "$app")" = 700 ] || fail "the folder is open to others: $(stat -c %a "$app")"
[ -s "$app/events/rodeo.mdb" ] || fail "no database"
[ "$(stat -c %a "$app/events/rodeo.mdb")" = 600 ] || fail "the database is open to others"
for item in rodeo libevents.so libeventsengine.so images text Help; do
    [ "$(readlink "$app/$item")" = "$program_folder/$item" ] || fail "$item is not linked to the program's files"
done
ls -d "$app".new.* 2>/dev/null && fail "a scratch folder was left behind"

# Second start: the same database, untouched (modified time to the nanosecond, and its bytes: no pause needed).
book_state() { stat -c '%i %.9Y %s' "$app/events/rodeo.mdb"; sha256sum <"$app/events/rodeo.mdb"; }
before=$(book_state)
run_launcher "$app"
[ "$(book_state)" = "$before" ] || fail "the second start touched the database"

# A picture folder of the user's own stays; a link the user removed comes back.
rm "$app/images" "$app/text"
mkdir "$app/images"
run_launcher "$app"
[ -d "$app/images" ] && [ ! -L "$app/images" ] || fail "the user's own images folder was replaced"
[ -z "$(ls -A "$app/images")" ] || fail "the launcher put something into the user's own images folder"
[ -L "$app/text" ] || fail "the text link was not restored"

# A database gone missing stays missing: the program reports it, the launcher makes no new one.
rm "$app/events/rodeo.mdb"
run_launcher "$app"
[ ! -e "$app/events/rodeo.mdb" ] || fail "the launcher quietly made a new database"

# XDG_DATA_HOME is followed when it is an absolute path, and ignored otherwise.
XDG_DATA_HOME="$work/data" run_launcher "$work/data/Spurvane"
[ -s "$work/data/Spurvane/events/rodeo.mdb" ] || fail "no database under XDG_DATA_HOME"
(cd "$work" && XDG_DATA_HOME="relative" run_launcher "$app")
[ ! -e "$work/relative" ] || fail "a relative XDG_DATA_HOME was used"

echo "launcher: ok"
