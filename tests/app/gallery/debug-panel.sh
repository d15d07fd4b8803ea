# The panel lists the commands with the first one chosen; a replay types 1 into its value and
# invokes it (after one invoke with the field empty), and the command paints the swatch green.
shoot 40 debug-panel.replay
check "the chosen command's mark" 45 938 "r > 200 && g > 130 && b < 80"
check "the swatch the command painted" 360 100 "g > r + 80 && g > b + 80"
check "the second command not chosen" 45 866 "r < 80"
