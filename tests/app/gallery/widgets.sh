# Pixels the widgets draw: the typewriter has written the first letters only, three of six
# stars are lit, the bar at 0.6 fills two segments and 40 % of the third, the frame animation
# shows its third frame, and the uv modifiers colour their corners.
shoot 40
any_pixel "the first letters written" 40 160 1022 "g > 200 && r < 150"
no_pixel "the rest not yet written" 320 700 1022 "g > 150"
check "star 3 lit" 282 872 "r > 220 && g > 170 && b < 80"
check "star 5 dark" 482 872 "r < 100 && b > 50"
check "segment 2 full" 270 730 "b > 200 && g > 180 && r < 100"
check "segment 3 filled to 40 %" 380 730 "b > 200 && g > 180 && r < 100"
check "segment 3 empty past 40 %" 460 730 "b < 100"
check "segment 4 empty" 600 730 "b < 100"
check "the third frame (blue)" 110 510 "b > 200 && r < 80 && g < 120"
check "SpriteLocalUV: top-right corner" 330 350 "r > 200 && g > 200"
check "SpriteLocalUV: bottom-left corner" 50 130 "r < 50 && g < 50"
check "ShadowImage: bottom-right corner" 670 130 "r > 200 && g < 50"
check "the animated button at rest" 430 510 "b > 215"
shoot 14 widgets-press.replay
check "star 5 lit after a click" 482 872 "r > 220 && g > 170 && b < 80"
check "the pressed button darker" 430 510 "b < 195 && b > 120"
