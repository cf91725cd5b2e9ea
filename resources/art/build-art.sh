#!/usr/bin/env bash
# Rebuilds the committed pictures from their SVG sources. Run by hand after editing a drawing; the build itself only
# copies the results. Needs python3, rsvg-convert (librsvg2-bin) and ImageMagick's convert (imagemagick).
set -euo pipefail
art="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
images="$art/../images"

for picture in rodeo-009 rodeo-011 rodeo-012 rodeo-013; do
    python3 "$art/svg2wmf.py" "$art/$picture.svg" "$images/$picture.wmf"
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sizes=(16 32 48 256)
for size in "${sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" "$art/Quillmoor-icon.svg" -o "$work/icon-$size.png"
done
convert $(printf "$work/icon-%s.png " "${sizes[@]}") "$images/Quillmoor.ico"

# The desktop's icons (hicolor theme) in their usual sizes; the SVG itself is installed as the scalable one.
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$art/Quillmoor-icon.svg" -o "$art/../desktop/icons/spurvane-$size.png"
done
