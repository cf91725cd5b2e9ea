#!/bin/bash
# Fails when the data library exports anything but its creation entry points.
# Usage: exported_symbols.sh LIBRARY
set -euo pipefail
library=$1
expected=$'createRecordBookArchive\ncreateRodeo\noverrideApplicationFolderForTesting'
actual=$(nm -D --defined-only --format=posix "$library" | awk '{print $1}' | sort)
if [ "$actual" != "$expected" ]; then
    echo "$library exports other symbols than its entry points:" >&2
    diff <(echo "$expected") <(echo "$actual") | c++filt >&2 || true
    exit 1
fi
echo "$library exports: $(echo "$actual" | tr '\n' ' ')"
