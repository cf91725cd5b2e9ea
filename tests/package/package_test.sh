#!/usr/bin/env bash
# The Debian package, built from the finished build tree.
#
#   package_test.sh build BUILD_DIR OUT_DIR
#       Builds the package into OUT_DIR with cpack (the same configuration as `--target package`).
#   package_test.sh contents OUT_DIR
#       Checks the package's file list and runs desktop-file-validate, appstreamcli validate and lintian.
#   package_test.sh install OUT_DIR SEED_TOOL
#       As root only (exits 77, a skip, otherwise): installs the package, starts `spurvane` under Xvfb as an ordinary
#       user made for the test, checks the user's application folder, that /usr is left unchanged and that purging
#       the package keeps the user's data; then purges the package and removes the user.
set -euo pipefail

mode="$1"
version=2.2.1
package_name=spurvane
owner_caption='Spurvane  -  2.2   Owner Information'
main_caption='Spurvane  -  2.2.1    Main Screen Menu'
missing_caption=' ERROR - DATABASE NOT FOUND'

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

package_file()
{
    local file="$1/${package_name}_${version}_amd64.deb"
    [ -f "$file" ] || fail "no package $file (did the package build run?)"
    echo "$file"
}

build_package()
{
    local build_dir="$1" out_dir="$2"
    rm -rf "$out_dir"
    mkdir -p "$out_dir"
    cpack --config "$build_dir/CPackConfig.cmake" -B "$out_dir"
    local file
    file=$(package_file "$out_dir")
    echo "built $file"
}

check_contents()
{
    local deb
    deb=$(package_file "$1")
    local listing
    listing=$(dpkg-deb -c "$deb")
    echo "$listing"

    local paths
    paths=$(sed -E 's/^([^ ]+ +){5}//; s|^\./|/|' <<<"$listing")
    for wanted in /usr/bin/spurvane /usr/bin/rodeo-install-db /usr/bin/rodeo-password \
        /usr/bin/rodeo-report /usr/bin/rodeo-demo-data /usr/share/man/man1/rodeo-report.1.gz \
        /usr/lib/spurvane/rodeo /usr/lib/spurvane/libevents.so /usr/lib/spurvane/libeventsengine.so \
        "/usr/lib/spurvane/Help/Spurvane help.chm" /usr/lib/spurvane/images/Quillmoor.ico \
        /usr/lib/spurvane/text/About.rtf \
        /usr/share/applications/example.quillmoor.Spurvane.desktop \
        /usr/share/metainfo/example.quillmoor.Spurvane.metainfo.xml \
        /usr/share/icons/hicolor/scalable/apps/spurvane.svg \
        /usr/share/doc/spurvane/copyright /usr/share/man/man1/spurvane.1.gz; do
        grep -qxF "$wanted" <<<"$paths" || fail "the package lacks $wanted"
    done
    for size in 16 22 24 32 48 64 128 256; do
        grep -qxF "/usr/share/icons/hicolor/${size}x${size}/apps/spurvane.png" <<<"$paths" ||
            fail "the package lacks the ${size}x${size} icon"
    done
    # Nothing outside /usr, no user data, nobody but root may write.
    if grep -v '^/usr/\|^/$\|^/usr$' <<<"$paths"; then fail "files outside /usr"; fi
    if grep -E '(rodeo\.mdb|error\.log|\.conf|/events/?)$' <<<"$paths"; then fail "user data in the package"; fi
    if awk '$1 ~ /^-.{4}w|^-.{7}w|^d.{4}w|^d.{7}w/' <<<"$listing" | grep .; then
        fail "files writable by group or others"
    fi
    if awk '$2 != "root/root"' <<<"$listing" | grep .; then fail "files not owned by root"; fi

    # The declared dependencies come from what the binaries link.
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for library in libqt6widgets6 libqt6gui6 libqt6core6 libsqlcipher libchm1 libwmf; do
        grep -q "$library" <<<"$depends" || fail "Depends lacks $library"
    done
    # The PDF completion ties the package to one Qt release and brings libqpdf; built without it, neither.
    for library in qt6-base-abi libqpdf29; do
        if [ "${SPURVANE_PDF_UNICODE_COMPLETION:-ON}" = ON ]; then
            grep -q "$library" <<<"$depends" || fail "Depends lacks $library"
        elif grep -q "$library" <<<"$depends"; then
            fail "Depends names $library without the PDF completion"
        fi
    done
    # Fonts for the scripts and symbols DejaVu does not hold, so that every name prints.
    local recommends
    recommends=$(dpkg-deb -f "$deb" Recommends)
    for font in fonts-wqy-microhei fonts-symbola; do
        grep -q "$font" <<<"$recommends" || fail "Recommends lacks $font"
    done

    local work
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    dpkg-deb -x "$deb" "$work"
    desktop-file-validate "$work/usr/share/applications/example.quillmoor.Spurvane.desktop"
    grep -qx 'GenericName=Rodeo Record Book' "$work/usr/share/applications/example.quillmoor.Spurvane.desktop" ||
        fail "the desktop entry's generic name"
    appstreamcli validate --no-net "$work/usr/share/metainfo/example.quillmoor.Spurvane.metainfo.xml"
    grep -q '<release version="2.2.1"' "$work/usr/share/metainfo/example.quillmoor.Spurvane.metainfo.xml" ||
        fail "the metainfo's release"

    # Lintian: errors fail the check; warnings and notes are shown.
    lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors (or did not run)"
    echo "package contents and validators: ok"
}

# ---- install test (root) --------------------------------------------------------------------------------------

lock_file=/run/lock/spurvane-package-test.lock
marker_dir=/var/lib/spurvane-package-test
test_user=""
work=""

cleanup_install()
{
    set +e
    if [ -n "$test_user" ]; then
        userdel --force --remove "$test_user" 2>/dev/null
        rm -f "$marker_dir/user-$test_user"
    fi
    if dpkg-query -W -f='${Status}' "$package_name" 2>/dev/null | grep -q installed &&
        [ -e "$marker_dir/package" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 "$package_name" >/dev/null
    fi
    rm -f "$marker_dir/package"
    [ -n "$work" ] && rm -rf "$work"
}

# What an earlier run left behind when it was killed: its users and its package.
clean_leftovers()
{
    local leftover
    for leftover in "$marker_dir"/user-*; do
        [ -e "$leftover" ] || continue
        userdel --force --remove "${leftover##*/user-}" 2>/dev/null || true
        rm -f "$leftover"
    done
    if [ -e "$marker_dir/package" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 "$package_name" >/dev/null || true
        rm -f "$marker_dir/package"
    fi
}

# Runs the first and second start as the test user, inside its own virtual display.
user_script()
{
    cat <<'INNER'
set -euo pipefail
owner_caption="$1" main_caption="$2" missing_caption="$3" seed_tool="$4"
export XDG_RUNTIME_DIR="$HOME/.runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
app="$HOME/.local/share/Spurvane"
pid=""
fail() { echo "FAIL (as $(id -un)): $*" >&2; [ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 1; }
shown() { xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\""; }
start_and_wait() {
    spurvane >"$HOME/program.out" 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        shown "$1" && return 0
        kill -0 "$pid" 2>/dev/null || { cat "$HOME/program.out" >&2; pid=""; fail "the program ended before \"$1\" showed"; }
        sleep 0.2
    done
    xwininfo -root -tree >&2 || true
    fail "no window \"$1\" within 60 seconds"
}
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=""; }

[ ! -e "$app" ] || fail "$app exists before the first start"
command -v spurvane >/dev/null || fail "spurvane is not on the PATH"

# First start: the folder is made, with the database, and the owner form asks for the owner.
start_and_wait "$owner_caption"
stop
[ -f "$app/events/rodeo.mdb" ] || fail "the first start made no database"
[ "$(stat -c %a "$app")" = 700 ] || fail "the application folder is open to others: $(stat -c %a "$app")"
[ "$(stat -c %U "$app/events/rodeo.mdb")" = "$(id -un)" ] || fail "the database is not the user's"
[ "$(readlink "$app/rodeo")" = /usr/lib/spurvane/rodeo ] || fail "the program is not reached from the folder"
[ ! -e "$app/error.log" ] || { cat "$app/error.log" >&2; fail "the first start wrote error.log"; }

# The owner saved, the second start finds the database and reaches the main window.
"$seed_tool" "$app"
start_and_wait "$main_caption"
stop
[ ! -e "$app/error.log" ] || { cat "$app/error.log" >&2; fail "the second start wrote error.log"; }

# A database that has gone missing is the program's to report; the launcher does not quietly make a new one.
mv "$app/events/rodeo.mdb" "$app/events/rodeo.mdb.away"
start_and_wait "$missing_caption"
stop
[ ! -e "$app/events/rodeo.mdb" ] || fail "the launcher replaced the missing database"
mv "$app/events/rodeo.mdb.away" "$app/events/rodeo.mdb"
echo "user starts: ok"
INNER
}

install_test()
{
    local out_dir="$1" seed_tool="$2"
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: installing the package needs root (CI runs as root)"
        exit 77
    fi
    local deb
    deb=$(readlink -f "$(package_file "$out_dir")")

    # One install test at a time on this machine: other build trees may run theirs.
    exec 9>"$lock_file"
    flock -w 900 9 || fail "another package install test holds $lock_file"
    mkdir -p "$marker_dir"
    clean_leftovers
    if dpkg-query -W -f='${Status}' "$package_name" 2>/dev/null | grep -q "install ok installed"; then
        fail "$package_name is installed on this machine by someone else; purge it before running this test"
    fi
    trap cleanup_install EXIT

    work=$(mktemp -d)
    chmod 755 "$work"
    touch "$marker_dir/package"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb"
    dpkg-query -W -f='${Status}\n' "$package_name" | grep -q "install ok installed" || fail "not installed"
    find /usr/lib/spurvane /usr/share/doc/spurvane -printf '%p %m %s\n' | sort >"$work/usr-before"

    test_user="spvtest$$"
    touch "$marker_dir/user-$test_user"
    useradd --create-home --shell /bin/sh "$test_user"
    local home
    home=$(getent passwd "$test_user" | cut -d: -f6)
    install -m 755 "$seed_tool" "$work/seed_owner"
    user_script >"$work/user.sh"
    chmod 644 "$work/user.sh"

    runuser -u "$test_user" -- env -i HOME="$home" USER="$test_user" PATH=/usr/local/bin:/usr/bin:/bin \
        xvfb-run -a -s "-screen 0 1280x800x24" \
        bash "$work/user.sh" "$owner_caption" "$main_caption" "$missing_caption" "$work/seed_owner"

    # The program's files are as the package put them, and nothing was added beside them.
    find /usr/lib/spurvane /usr/share/doc/spurvane -printf '%p %m %s\n' | sort >"$work/usr-after"
    diff "$work/usr-before" "$work/usr-after" || fail "files under /usr changed"
    dpkg --verify "$package_name" || fail "dpkg --verify found changed files"

    # Purging the package leaves the user's records where they are.
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 "$package_name"
    rm -f "$marker_dir/package"
    [ ! -e /usr/lib/spurvane/rodeo ] || fail "the program is still installed"
    [ -f "$home/.local/share/Spurvane/events/rodeo.mdb" ] || fail "purging the package removed the user's database"
    echo "install, first and second start, purge: ok"
}

case "$mode" in
build) build_package "$2" "$3" ;;
contents) check_contents "$2" ;;
install) install_test "$2" "$3" ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
