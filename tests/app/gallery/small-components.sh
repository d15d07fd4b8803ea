# The long countdown runs and shows; the short one (0.5 s; the label follows once a second)
# has run out and hidden itself; the camera fits the window; the square turns about y;
# clicking the mail button shows the address it opens.
shoot 36
# The fitter: 6 × (1080 × 1320) / (1920 × 720) = 6.1875 on the 720 × 1320 window, drawn as a
# bar 60 points a unit (the page's camera starts at 10: 600 points).
check "the fitted half-height's bar" 380 812 "r > 200 && g > 180 && b < 120"
check "no longer than 6.19 units" 440 812 "r < 100"
# Rotate: about 58 degrees round y after 0.6 s, so the 200-wide square shows about 106 wide.
check "the rotating square" 380 620 "b > 180 && g < 120"
check "beyond its turned width" 440 620 "b < 100"
shoot 75 small-components-mail.replay
any_pixel "the long countdown" 40 300 1005 "r > 200 && g > 100 && b < 100"
no_pixel "the short countdown ran out" 380 660 1005 "r > 200 && b < 100"
any_pixel "the address the click would open" 40 660 228 "r > 200 && g > 200"
