# Each result is drawn as a strip, a tall cell for a capital and a short one for a small
# letter. Remove("ab") of "NASA rocket aabb" leaves "ab" (cells 12 and 13); the title case
# keeps "NASA" capital and lifts the "R" and "A"; the reverse begins small and ends "ASAN".
shoot 5
check "the 'a' Remove keeps" 272 830 "b > 200 && r < 130"
check "the end of Remove's result" 312 830 "b < 70 && r < 50"
check "NASA kept capital" 52 720 "r > 200 && g > 150 && b < 110"
check "the capital R of Rocket" 132 720 "r > 200 && g > 150 && b < 110"
check "the small start of the reverse" 32 550 "b > 200 && r < 130"
check "above it, no capital" 32 580 "b < 70 && r < 50"
check "ASAN at the reverse's end" 272 580 "r > 200 && g > 150 && b < 110"
# Typing an "X" into the field: each result follows.
shoot 20 text-functions-type.replay
check "the X at the reverse's start" 32 580 "r > 200 && g > 150 && b < 110"
check "the X at Remove's end" 312 860 "r > 200 && g > 150 && b < 110"
check "the X, small in the title case (\"Aabbx\")" 352 690 "b > 200 && r < 130"
check "above it, no capital" 352 720 "b < 70 && r < 50"
