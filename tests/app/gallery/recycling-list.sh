# 100,000 items, a screenful of item objects: item 0 (every tenth item gold) at the top.
# Jumping to 50,000 centres that item; dragging up by two items brings 50,000 with it, filled
# by the recycled objects.
shoot 10
check "item 0 at the top" 500 970 "r > 200 && g > 150 && b < 120"
check "item 1 below it" 500 900 "b > 140 && r < 100"
shoot 24 recycling-list-drag.replay
check "item 50,000 dragged up two items" 500 690 "r > 200 && g > 150 && b < 120"
check "item 50,002 at the centre" 500 550 "b > 140 && r < 100"
check "item 50,008 at the bottom: a recycled object" 500 130 "b > 140 && r < 100"
check "more items above: the up arrow" 700 980 "g > 180 && r < 150"
