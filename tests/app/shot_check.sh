# Pixel checks on a screenshot, sourced by the screenshot tests. Needs $probe (the
# screenshot_probe program) and $shot (the PNG); sets fail=1 on a mismatch.
# check NAME X Y TEST: X Y in logical screen units (720 x 1320, origin bottom-left);
# TEST is an arithmetic expression over r, g, b.
check() {
    local r g b
    read -r r g b < <("$probe" "$shot" "$2" "$3")
    if ! (( $4 )); then echo "FAIL: ${label:+$label: }$1 at ($2, $3) is rgb($r, $g, $b), expected $4"; fail=1; fi
}
