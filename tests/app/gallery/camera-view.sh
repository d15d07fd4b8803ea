# No camera here: the view keeps its test card (red top left) and says so. A click on the middle
# block lights it through the world-position effect, and Flip horizontal mirrors the card.
shoot 5
check "the card's red quarter" 210 940 "r > 180 && b < 90"
check "the middle block, unlit" 360 231 "b > r + 40"
shoot 20 camera-view.replay
check "the middle block, lit by the effect" 360 231 "r > b + 60"
check "a far block, out of range" 96 231 "b > r + 40"
check "the card mirrored: blue top left" 210 940 "b > r + 80"
