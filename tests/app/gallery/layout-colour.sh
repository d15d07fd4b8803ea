# The first grid cell is hue 0; the swatch of "#ff7f00" is read from its text; the one of
# "#12345" is refused and grey.
shoot 5
check "the first cell's hue" 80 620 "r > 200 && g < 80 && b < 80"
check "the sixth cell, a yellow-green" 640 620 "g > 200 && r > 150 && b < 80"
check "a swatch read from #ff7f00" 84 474 "r > 240 && g > 110 && g < 145 && b < 20"
check "the refused text's swatch" 84 198 "r > 90 && r < 115 && g > 90 && g < 115 && b > 90 && b < 115"
