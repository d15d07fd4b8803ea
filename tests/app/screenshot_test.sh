#!/usr/bin/env bash
# Plays level 1 from a recorded replay in a real window under Xvfb and checks the screenshots:
# the table and its hole while the ball rolls, then the result view; and the enter view's
# level field after a click on it.
set -u
bin=$1 probe=$2 resources=$3 replay=$4
if ! command -v xvfb-run >/dev/null; then
    # Where a display server is expected (scripts/test), its absence is a failure, not a skip.
    [ "${TUMBLEPOT_REQUIRE_DISPLAY:-0}" = 1 ] && { echo "FAIL: xvfb-run is missing"; exit 1; }
    echo "xvfb-run is missing; skipping"; exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0

shoot() {  # frames file [replay]
    xvfb-run -a -s "-screen 0 1280x1400x24" "$bin" --resources "$resources" --data-dir "$scratch/data" \
        --replay "${3:-$replay}" --frames "$1" --screenshot "$2" >/dev/null 2>"$scratch/err" || {
        echo "FAIL: the game did not run under Xvfb"; cat "$scratch/err"; exit 1; }
}

source "$(dirname "$0")/shot_check.sh"

shot=$scratch/rolling.png
shoot 100 "$shot"
check "a table tile" 110 875 "g > r + 30 && g > b + 20"
check "the hole" 360 959 "r < 50 && g < 50 && b < 50"

shot=$scratch/result.png
shoot 400 "$shot"
check "the result panel" 360 853 "b > r + 20 && b > 60"
check "the NEXT button" 360 409 "g > r + 40 && g > b + 20"
# The field is drawn in the window at (300, 700) 100 x 50 from the top-left: dark grey, not the
# blue of the panel behind it.
shot=$scratch/field.png
shoot 20 "$shot" "$(dirname "$replay")/level_field.replay"
check "the level field" 390 580 "r > 15 && r < 50 && b - r < 15 && g - r < 8"
check "the panel beside the field" 250 580 "b > r + 30"
exit $fail
