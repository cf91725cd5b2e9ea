#!/bin/sh
# Fails when the files of a folder include each other in a loop. A header and its source count as one piece: piece A
# including piece B's header while B includes A's is a loop even when each include is in a different file.
# Usage: include_cycles.sh FOLDER...
status=0
for folder in "$@"; do
    edges=$(for file in "$folder"/*.h "$folder"/*.cpp; do
        [ -f "$file" ] || continue
        piece=$(basename "$file"); piece=${piece%.*}
        sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)\.h".*/\1/p' "$file" | while read -r used; do
            # Only pieces of this folder, and not a piece's own header.
            if [ "$used" != "$piece" ] && [ -f "$folder/$used.h" ]; then
                echo "$piece $used"
            fi
        done
    done | sort -u)
    if ! printf '%s\n' "$edges" | tsort >/dev/null 2>"${TMPDIR:-/tmp}/include_cycles.$$"; then
        echo "Include loop in $folder:"
        cat "${TMPDIR:-/tmp}/include_cycles.$$"
        status=1
    fi
    rm -f "${TMPDIR:-/tmp}/include_cycles.$$"
done
exit $status
