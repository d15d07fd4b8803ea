# Pixel checks on a screenshot, sourced by the screenshot tests. Needs $probe (the
# screenshot_probe program) and $shot (the PNG); sets fail=1 on a mismatch.
# check NAME X Y TEST: X Y in logical screen units (720 x 1320, origin bottom-left);
# TEST is an arithmetic expression over r, g, b.
check() {
    local r g b
    read -r r g b < <("$probe" "$shot" "$2" "$3")
    if ! (( $4 )); then echo "FAIL: ${label:+$label: }$1 at ($2, $3) is rgb($r, $g, $b), expected $4"; fail=1; fi
}
# any_pixel NAME X0 X1 Y TEST: some pixel of the row from X0 to X1 (every 2 points) passes TEST.
any_pixel() {
    local xs=() r g b x
    for ((x = $2; x <= $3; x += 2)); do xs+=("$x" "$4"); done
    while read -r r g b; do
        if (( $5 )); then return 0; fi
    done < <("$probe" "$shot" "${xs[@]}")
    echo "FAIL: ${label:+$label: }$1: no pixel from ($2, $4) to ($3, $4) passes $5"; fail=1
}
# no_pixel NAME X0 X1 Y TEST: no pixel of that row passes TEST.
no_pixel() {
    local xs=() r g b x
    for ((x = $2; x <= $3; x += 2)); do xs+=("$x" "$4"); done
    while read -r r g b; do
        if (( $5 )); then
            echo "FAIL: ${label:+$label: }$1: a pixel from ($2, $4) to ($3, $4) passes $5"; fail=1; return
        fi
    done < <("$probe" "$shot" "${xs[@]}")
}
