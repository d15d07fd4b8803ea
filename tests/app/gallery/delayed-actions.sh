# The countdown files one action a second; the last lights the box orange, not before.
shoot 100
check "the box while counting" 360 630 "r < 70 && g < 80"
shoot 200
check "the box after the last action" 360 630 "r > 200 && g > 110 && g < 170 && b < 80"
