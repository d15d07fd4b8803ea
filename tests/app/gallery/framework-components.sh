# The first slider dragged to three quarters and its fill following it; the second at its
# 46 % from the start; the green state picked; the box bobbed up 200 units; the bar turned with
# the rolled camera.
shoot 40 framework-components.replay
check "the dragged slider's fill" 300 940 "r > 200 && g > 130 && b < 80"
check "the dragged slider past its value" 470 940 "r < 80"
check "the second slider's fill at 46 %" 200 860 "r > 200 && g > 130 && b < 80"
check "the second slider past 46 %" 300 860 "r < 80"
check "the green state shown" 140 650 "g > r + 80 && g > b + 80"
check "the box floated up" 170 410 "b > 200 && r < 110"
check "where the box started" 170 200 "b < 80"
check "the bar turned with the camera" 400 398 "g > r + 80 && g > b + 80"
check "where the bar would stand unturned" 545 430 "g < 100"
