# The path bends around the walls from the green start to the red goal; two clicks wall the
# goal off, and the path is gone.
shoot 5
check "the start" 52 100 "g > r + 80 && g > b + 80"
check "the goal" 668 1052 "r > g + 100 && r > b + 100"
check "a wall" 332 604 "r > 120 && r < 170 && b > r"
check "the path beside the wall" 612 772 "r > 200 && g > 150 && b < 110"
shoot 20 path-finder-wall.replay
check "a cell clicked into a wall" 612 1052 "r > 120 && r < 170 && b > r"
check "where the path was" 612 772 "r < 70 && b < 90"
