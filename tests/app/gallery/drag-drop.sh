# The tiles, the empty target and the path's runner; a drag replay drops the red tile on the
# target, which takes its colour while the tile goes home.
shoot 5
check "the red tile" 115 895 "r > 180 && g < 90 && b < 90"
check "the empty target" 540 750 "r < 60 && g < 60 && b < 80"
check "a marked point of the path" 620 420 "r > 120 && r < 160 && b > r"
shoot 40 drag-drop-red.replay
check "the target took the red" 540 750 "r > 180 && g < 90 && b < 90"
check "the red tile went home" 115 895 "r > 180 && g < 90 && b < 90"
check "the green tile stayed" 115 755 "g > 150 && r < 100"
