# The tile map drawn: a gold tile of the diagonal, a plain tile, an empty cell, and the frame
# on the map's world bounds.
shoot 5
check "a gold tile" 281 515 "r > 220 && g > 170 && b < 100"
check "a light tile" 228 356 "b > 150 && r > 50 && r < 110"
check "an empty cell" 386 356 "r < 50 && g < 60"
check "the bounds' bottom edge" 360 331 "r > 200 && g < 120 && b > 110"
check "outside the bounds" 360 310 "r < 50 && g < 60"
shoot 20 tile-map-clear.replay
check "the bottom row cleared" 228 356 "r < 50 && g < 60"
check "the bounds' bottom edge moved up a row" 360 383 "r > 200 && g < 120 && b > 110"
check "where the edge was" 360 331 "r < 50 && g < 60"
