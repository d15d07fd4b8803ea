# Every helper answered as it should: each row's square is green.
shoot 5
check "ToText" 64 1040 "g > 170 && r < 120"
check "the fixed read" 64 920 "g > 170 && r < 120"
check "the refused rename" 64 800 "g > 170 && r < 120"
check "the socket" 64 680 "g > 170 && r < 120"
check "the deep copy" 64 560 "g > 170 && r < 120"
check "the type query" 64 440 "g > 170 && r < 120"
