#!/usr/bin/env bash
# Writes the sample PDFs of the reports from a made-up season, on a temporary copy of the application folder.
#
#   make_samples.sh APP_FOLDER DEMO_DATA_TOOL REPORT_TOOL OUT_FOLDER
set -euo pipefail

app_source="$(cd "$1" && pwd)"
demo_tool="$2"
report_tool="$3"
out_folder="$4"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A private home: the user's own settings (database password) play no part.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$XDG_CONFIG_HOME" "$out_folder"

cp -a "$app_source" "$work/app"
rm -f "$work/app/events/rodeo.mdb"
"$demo_tool" "$work/app"
"$report_tool" scores "$out_folder/scores-by-contestant.pdf" "$work/app"
"$report_tool" addresses "$out_folder/address-book.pdf" "$work/app"
"$report_tool" earnings "$out_folder/season-earnings.pdf" "$work/app"
