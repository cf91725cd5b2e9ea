#!/usr/bin/env bash
# Random-kill soak trials against the real password tool and the real data library (not run by CI).
#
#   tests/soak/soak.sh [BUILD_FOLDER] [PASSWORD_TRIALS] [WRITE_TRIALS] [CONTESTANTS] [RACE_TRIALS]
#
# Password trials: a record book of CONTESTANTS contestants and as many scores; rodeo-password changes the
# password and is killed (SIGKILL) at a random moment of its run; then the database is opened the way the
# program does, with the stored setting. A lockout is a file that does not open so; lost rows are rows missing.
# Between trials the user edits the book (a contestant added, another one's city changed): a journal of an earlier
# attempt played back into a later change would undo such an edit (reverted rows).
# Race trials: a restore and a password change started at random moments against each other; one of them must
# refuse, and the book must open with the stored setting holding either all its rows or exactly the copy's.
# Write trials: contestants are added through the library, one commit each, and the writer is killed at a random
# moment; every acknowledged commit must be there and integrity_check must answer ok.
set -euo pipefail

build="$(cd "${1:-build}" && pwd)"
password_trials="${2:-200}"
write_trials="${3:-400}"
contestants="${4:-20000}"
race_trials="${5:-200}"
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

lockouts=0 lost_rows=0 completed=0 interrupted=0 reverted=0
for ((trial = 1; trial <= password_trials; trial++)); do
    # The user's work between two changes.
    if "$helper" edit "$work/book" "$trial" >/dev/null 2>&1; then
        expected_contestants=$((expected_contestants + 1)) last_edit="Edit-$trial"
    fi
    current="$(stored_password)"; current="${current:-kq5283}"
    next="soak-$trial-$RANDOM"
    printf '%s\n%s\n%s\n' "$current" "$next" "$next" | "$tool" "$work/book" >/dev/null 2>&1 &
    pid=$!
    sleep "$(random_delay $((change_ms * 11 / 10)))"
    if kill -9 "$pid" 2>/dev/null; then interrupted=$((interrupted + 1)); else completed=$((completed + 1)); fi
    wait "$pid" 2>/dev/null || true
    read -r _ opened _ found_contestants _ found_scores _ integrity _ _ _ edited < <("$helper" check "$work/book" || true)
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
    if [ -n "${last_edit:-}" ] && [ "$edited" != "$last_edit" ]; then
        reverted=$((reverted + 1))
        echo "trial $trial: the edit $last_edit reads $edited" >&2
    fi
    # Rows missing for good would count again in every later trial.
    expected_contestants=$found_contestants expected_scores=$found_scores
done
echo "Password change killed at random: trials $password_trials, killed mid-change $interrupted, finished before the kill $completed, lockouts $lockouts, lost rows $lost_rows, reverted edits $reverted"

# Race trials: a restore against a password change on the same book.
race_lockouts=0 race_lost=0 restores=0 changes=0 both=0
for ((trial = 1; trial <= race_trials && lockouts == 0; trial++)); do
    "$helper" backup "$work/book" "$work/race-copy.mdb" >/dev/null 2>&1 || { echo "race trial $trial: no copy" >&2; continue; }
    read -r _ _ _ copy_contestants _ copy_scores _ < <("$helper" check "$work/book" || true)
    "$helper" edit "$work/book" "$((100000 + trial))" >/dev/null 2>&1 || true
    read -r _ _ _ book_contestants _ book_scores _ < <("$helper" check "$work/book" || true)
    current="$(stored_password)"; current="${current:-kq5283}"
    next="race-$trial-$RANDOM"
    (sleep "$(random_delay 300)"; printf '%s\n%s\n%s\n' "$current" "$next" "$next" | "$tool" "$work/book" >/dev/null 2>&1) &
    change_pid=$!
    (sleep "$(random_delay 300)"; "$helper" restore "$work/book" "$work/race-copy.mdb" >"$work/restore-out" 2>/dev/null) &
    restore_pid=$!
    change_ok=0 restore_ok=0
    wait "$change_pid" && change_ok=1 || true
    wait "$restore_pid" && restore_ok=1 || true
    changes=$((changes + change_ok)) restores=$((restores + restore_ok))
    [ "$change_ok" = 1 ] && [ "$restore_ok" = 1 ] && both=$((both + 1))
    read -r _ opened _ found_contestants _ found_scores _ integrity _ < <("$helper" check "$work/book" || true)
    if [ "$opened" != 1 ]; then
        race_lockouts=$((race_lockouts + 1))
        echo "race trial $trial: LOCKOUT (stored password does not open the record book)" >&2
        break
    fi
    if ! { [ "$found_contestants" = "$book_contestants" ] && [ "$found_scores" = "$book_scores" ]; } &&
       ! { [ "$found_contestants" = "$copy_contestants" ] && [ "$found_scores" = "$copy_scores" ]; }; then
        race_lost=$((race_lost + 1))
        echo "race trial $trial: $found_contestants contestants, $found_scores scores; book $book_contestants/$book_scores, copy $copy_contestants/$copy_scores" >&2
    fi
    rm -f "$work/race-copy.mdb"
    # Figures so far, for a round stopped early.
    if ((trial % 10 == 0)); then
        echo "race trials so far $trial: restores done $restores, changes done $changes, lockouts $race_lockouts, lost rows in $race_lost" >&2
    fi
done
echo "Restore racing a password change: trials $((trial - 1)), restores done $restores, changes done $changes, both done $both, lockouts $race_lockouts, lost rows in $race_lost trials"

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
