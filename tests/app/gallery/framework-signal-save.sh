# A signal dispatched each frame grows the bar to its full width by frame 120; the colour
# panel shows a colour that went through the serializer's bytes and back (amber first, teal
# after one click on the save button).
shoot 5
check "the bar has only begun" 670 988 "g < 60 && r < 60"
check "the loaded amber" 190 550 "r > 200 && g > 120 && g < 180 && b < 80"
shoot 150 framework-signal-save-click.replay
check "the bar at full width" 670 988 "g > 170 && r < 120 && b < 140"
check "the loaded teal after a click" 190 550 "g > 150 && b > 130 && r < 80"
