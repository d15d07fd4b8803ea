# Three windows queued at once open one a frame: C ends on top, alone on screen, with the
# dimmer under it; the windows below are hidden. Its address button shows the address the
# desktop handler would open; a click on the dimmer closes C and shows the tabbed panel B (no
# dimmer), and a click on its third tab shows the third page.
shoot 20
check "window C on top" 360 420 "r > 200 && g > 200 && b > 200"
check "the main interface dimmed under the mask" 600 1000 "r > 40 && r < 100 && b < 40"
check "window A hidden under C" 100 200 "r < 40 && g < 45"
no_pixel "no address opened yet" 40 680 86 "r > 200 && g > 200"
shoot 32 window-framework-mask.replay
any_pixel "the address the button would open" 40 680 86 "r > 200 && g > 200"
check "the main interface bright again" 600 1000 "r > 200 && g > 150 && b < 100"
check "window B shown" 60 750 "r > 60 && r < 100 && b > 90 && b < 130"
check "its third page" 400 300 "b > 200 && r < 120"
check "the third tab on" 540 626 "r > 230 && g > 230"
