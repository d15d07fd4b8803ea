# The slab's face under the page; a click cuts a round hole through it, a drag a groove.
shoot 5
check "the slab's face" 360 540 "r > 170 && g > 110 && g < 170 && b < 110"
check "the slab's face near its foot" 360 300 "r > 170 && b < 110"
shoot 30 slab-cut.replay
check "the hole the click cut" 360 540 "r < 60 && b < 70"
check "the groove the drag cut" 440 300 "r < 60 && b < 70"
check "the slab beside the hole" 360 640 "r > 170 && b < 110"
check "the slab's corner, untouched" 120 840 "r > 170 && b < 110"
