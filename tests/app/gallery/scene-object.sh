# The counteracted child is a 2-unit square under its squashed parent (a squashed one would
# be wide and flat); the list has its fourth item; the marker on the hidden layer is not drawn.
shoot 5
check "the square's top" 195 880 "g > 180 && b > 170 && r < 120"
check "where a squashed child would reach" 320 825 "r < 50 && g < 60"
check "the fourth item" 525 686 "r > 200 && b > 180 && g < 150"
check "no fifth item" 525 607 "r < 50 && g < 60"
check "the hidden marker's backdrop" 195 528 "r < 120 && b > r && b > 90"
