# The clock starts on 2024-03-10 at 06:00 universal time and runs a minute a frame. New York
# is five hours behind (its bar reaches 100 points left of the centre line) and on winter
# time; Berlin an hour ahead, Tokyo nine. After 90 frames New York's clocks have gone
# forward: four hours behind, daylight saving on.
shoot 5
check "New York's bar at five hours behind" 270 845 "g > 170 && r < 120"
check "New York on winter time" 668 888 "r > 80 && r < 120 && b > 100 && b < 140"
check "Berlin's bar at one hour ahead" 370 645 "g > 170 && r < 120"
check "past Berlin's bar" 390 645 "g < 60"
check "Tokyo's bar at nine hours ahead" 530 445 "g > 170 && r < 120"
shoot 90
check "New York's bar now four hours behind" 270 845 "g < 60"
check "still four hours of it" 290 845 "g > 170 && r < 120"
check "New York on daylight saving" 668 888 "r > 220 && g > 110 && g < 170 && b < 70"
check "Berlin still on winter time" 668 688 "r > 80 && r < 120 && b > 100 && b < 140"
