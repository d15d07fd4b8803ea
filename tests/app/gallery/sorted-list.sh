# Sorted by colour group, then size with the biggest first: Cherry (red, 8) leads, Ruby (red,
# 3) follows, then the greens. After "Size, small first": Fern (green, 1), Sky (blue, 2), and
# Cherry last.
shoot 5
check "Cherry's long red bar first" 400 900 "r > 200 && g < 90"
check "Ruby's shorter red bar second" 150 780 "r > 200 && g < 90"
check "past Ruby's bar" 300 780 "r < 50"
check "Moss's green bar third" 300 660 "g > 170 && r < 120"
shoot 20 sorted-list-size.replay
check "Fern's short green bar first" 50 900 "g > 170 && r < 120"
check "past Fern's bar" 100 900 "g < 60"
check "Sky's blue bar second" 100 780 "b > 200 && r < 120"
check "Cherry's red bar last" 480 300 "r > 200 && g < 90"
