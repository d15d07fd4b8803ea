#!/usr/bin/env bash
# Every gallery scene in a real window under Xvfb, checked by pixels that only a working scene
# draws. Each scene has a check file gallery/NAME.sh (the list: gallery/_list.sh), sourced
# here with `shoot FRAMES [REPLAY]` (runs the scene, a replay file from gallery/ as its input,
# and saves the last frame) and `check NAME X Y TEST` (see shot_check.sh).
set -u
bin=$1 probe=$2 resources=$3
checks=$(cd "$(dirname "$0")/gallery" && pwd)
if [ "${TP_GALLERY_XVFB:-0}" != 1 ]; then
    if ! command -v xvfb-run >/dev/null; then
        [ "${TUMBLEPOT_REQUIRE_DISPLAY:-0}" = 1 ] && { echo "FAIL: xvfb-run is missing"; exit 1; }
        echo "xvfb-run is missing; skipping"; exit 77
    fi
    # One display server for all the scenes.
    TP_GALLERY_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1400x24" bash "$0" "$@"
fi
source "$(dirname "$0")/shot_check.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0

shoot() {  # frames [replay]
    shot=$scratch/${label}_$1.png
    local args=(--resources "$resources" --data-dir "$scratch/data" --frames "$1" --screenshot "$shot")
    [ -n "${2:-}" ] && args+=(--replay "$checks/$2")
    [ -n "$scene" ] && args=("$scene" "${args[@]}")
    "$bin" gallery "${args[@]}" >/dev/null 2>"$scratch/err" || {
        echo "FAIL: $label did not run in a window"; cat "$scratch/err"; fail=1; return 1; }
}

scenes=$("$bin" gallery --list | awk '{print $1}') || { echo "FAIL: gallery --list"; exit 1; }
for name in _list $scenes; do
    label=$name scene=${name#_list}
    file=$checks/$name.sh
    if [ ! -f "$file" ]; then echo "FAIL: the gallery scene $name has no check file $file"; fail=1; continue; fi
    source "$file"
done
for file in "$checks"/*.sh; do
    name=$(basename "$file" .sh)
    [ "$name" = _list ] || grep -qx "$name" <<<"$scenes" || { echo "FAIL: $file checks no scene"; fail=1; }
done
[ $fail = 0 ] && echo "gallery: $(wc -w <<<"$scenes") scenes and the list checked"
exit $fail
