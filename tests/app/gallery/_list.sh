# The list: the header bar, and a button for the first scene.
shoot 5
check "the header bar" 600 1260 "b > r + 25 && r > 30 && r < 70"
check "the first scene's button" 680 1070 "b > r + 80 && b > 150"
check "the gap between the first two buttons" 360 1000 "r < 40 && b < 60"
