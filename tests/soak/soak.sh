#!/usr/bin/env bash
# Random-kill soak trials against the real password tool and the real data library (not run by CI).
#
#   tests/soak/soak.sh [BUILD_FOLDER] [PASSWORD_TRIALS] [WRITE_TRIALS] [CONTESTANTS]
#
# Password trials: a record book of CONTESTANTS contestants and as many scores; rodeo-password changes the
# password and is killed (SIGKILL) at a random moment of its run; then the database is opened the way the
# program does, with the stored setting. A lockout is a file that does not open so; lost rows are rows missing.
# Write trials: contestants are added through the library, one commit each, and the writer is killed at a random
# moment; every acknowledged commit must be there and integrity_check must answer ok.
set -euo pipefail

build="$(cd "${1:-build}" && pwd)"
password_trials="${2:-200}"
write_trials="${3:-400}"
contestants="${4:-20000}"
helper="$build/bin/soak_helper"
tool="$build/bin/rodeo-password"
for program in "$helper" "$tool"; do
    [ -x "$program" ] || { echo "missing $program: build first (cmake --build $build)" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Settings of the trials' own: the user's password setting is never touched.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_CONFIG_HOME"

# A random delay in seconds between 0 and the given milliseconds.
random_delay() { awk -v max="$1" -v seed="$RANDOM$RANDOM" 'BEGIN { srand(seed); printf "%.3f", rand() * max / 1000 }'; }

stored_password() { awk -F= '/^DatabasePassword=/ { print substr($0, index($0, "=") + 1) }' "$XDG_CONFIG_HOME/Spurvane/Spurvane.conf" 2>/dev/null || true; }

echo "Seeding $contestants contestants and $contestants scores..."
"$helper" seed "$work/book" "$contestants"
expected_contestants=$((contestants + 1))
expected_scores=$contestants

# How long one whole change takes, to spread the kills over it.
start_ms=$(date +%s%3N)
current="$(stored_password)"; current="${current:-kq5283}"
printf '%s\n%s\n%s\n' "$current" "calibrate" "calibrate" | "$tool" "$work/book" >/dev/null 2>&1
change_ms=$(( $(date +%s%3N) - start_ms ))
echo "One password change takes about ${change_ms} ms."

lockouts=0 lost_rows=0 completed=0 interrupted=0
for ((trial = 1; trial <= password_trials; trial++)); do
    current="$(stored_password)"; current="${current:-kq5283}"
    next="soak-$trial-$RANDOM"
    printf '%s\n%s\n%s\n' "$current" "$next" "$next" | "$tool" "$work/book" >/dev/null 2>&1 &
    pid=$!
    sleep "$(random_delay $((change_ms * 11 / 10)))"
    if kill -9 "$pid" 2>/dev/null; then interrupted=$((interrupted + 1)); else completed=$((completed + 1)); fi
    wait "$pid" 2>/dev/null || true
    read -r _ opened _ found_contestants _ found_scores _ integrity _ _ < <("$helper" check "$work/book" || true)
    if [ "$opened" != 1 ]; then
        lockouts=$((lockouts + 1))
        echo "trial $trial: LOCKOUT (stored password does not open the record book)" >&2
        break
    fi
    missing=$(( (expected_contestants - found_contestants) + (expected_scores - found_scores) ))
    if [ "$missing" -ne 0 ] || [ "$integrity" != ok ]; then
        lost_rows=$((lost_rows + missing))
        echo "trial $trial: $missing rows missing, integrity $integrity" >&2
    fi
done
echo "Password change killed at random: trials $password_trials, killed mid-change $interrupted, finished before the kill $completed, lockouts $lockouts, lost rows $lost_rows"

# The write trials start from the installed password with settings of their own.
export XDG_CONFIG_HOME="$work/home/.config-writes"
mkdir -p "$XDG_CONFIG_HOME"
"$helper" seed "$work/writes" 0
next_id=2 lost_commits=0 integrity_failures=0 acked_total=0
for ((trial = 1; trial <= write_trials; trial++)); do
    "$helper" write "$work/writes" "$next_id" >"$work/acked" 2>/dev/null &
    pid=$!
    sleep "$(random_delay 1500)"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    last_acked=$(awk '/^acked/ { n = $2 } END { print n + 0 }' "$work/acked")
    if [ "$last_acked" -ge "$next_id" ]; then
        acked_total=$((acked_total + last_acked - next_id + 1))
        read -r _ opened _ _ _ _ _ integrity _ lost < <("$helper" check "$work/writes" "$next_id" "$last_acked" || true)
    else
        read -r _ opened _ _ _ _ _ integrity _ lost < <("$helper" check "$work/writes" || true)
        last_acked=$((next_id - 1))
    fi
    lost_commits=$((lost_commits + ${lost:-0}))
    if [ "$opened" != 1 ] || [ "$integrity" != ok ]; then
        integrity_failures=$((integrity_failures + 1))
        echo "write trial $trial: open $opened integrity $integrity" >&2
    fi
    # Ids after the last acknowledged one may have been committed unacknowledged; start past them.
    next_id=$((last_acked + 1000))
done
echo "Writes killed at random: trials $write_trials, acknowledged commits $acked_total, lost acknowledged commits $lost_commits, integrity failures $integrity_failures"
