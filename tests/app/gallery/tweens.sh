# The ease grid: the Linear cell (top-left) plots its dot at t = 0.5 in its plot's centre and
# its line of value 0 along the plot's bottom; InQuad's curve passes a quarter of the way up.
# (At frame 45 the indicators stand at t = 0.75, away from these points.)
shoot 45
check "Linear's curve through the centre" 76 1060 "r > 200 && g > 170 && b < 120"
check "Linear's line of value 0" 100 1020 "r > 90 && r < 150 && b > 130"
check "InQuad's curve not at the centre" 644 1060 "r < 100"
check "InQuad's curve at a quarter" 644 1040 "r > 200 && g > 170 && b < 120"
# The text tween of no length shows its end text at once: it reaches past where the start
# text ended.
any_pixel "the end text at once" 300 400 58 "g > 200 && r < 200"
