# Three boxes spawned from one pooled template, in the first row; the fourth place is empty.
shoot 5
check "the first spawned box" 120 780 "b > 200 && g > 130 && r < 110"
check "the third spawned box" 440 780 "b > 200 && g > 130 && r < 110"
check "no fourth box" 600 780 "b < 80"
