# The same four-colour picture, decoded from its file (left) and from a local http server (right).
shoot 5
check "file: red quadrant" 115 845 "r > 200 && g < 80 && b < 80"
check "file: yellow quadrant" 265 695 "r > 200 && g > 180 && b < 80"
check "http: green quadrant" 605 845 "g > 170 && r < 80 && b < 100"
check "http: blue quadrant" 455 695 "b > 200 && r < 80 && g < 120"
