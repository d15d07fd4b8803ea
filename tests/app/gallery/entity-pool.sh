# Eight tokens spawned and three returned: five live on the board, the bars are the pool's
# counts (40 points a token); later the timer has trimmed the idle ones, never a live one.
shoot 5
check "the first live token" 112 792 "g > r + 60 && g > b + 60"
check "no sixth live token" 607 792 "r < 50 && g < 60"
check "five active" 380 255 "g > r + 60 && g > b + 60"
check "not six active" 420 255 "r < 50 && g < 60"
check "three idle" 300 205 "r > 200 && g > 140 && b < 100"
check "not four idle" 340 205 "r < 50 && g < 60"
check "eight in all" 500 155 "b > 200 && r < 120"
check "not nine in all" 540 155 "r < 50 && g < 60"
shoot 400
check "the idle ones trimmed" 220 205 "r < 50 && g < 60"
check "the live ones kept" 380 255 "g > r + 60 && g > b + 60"
check "five in all" 380 155 "b > 200 && r < 120"
check "not six in all" 420 155 "r < 50 && g < 60"
shoot 20 entity-pool-spawn.replay
check "the eighth live token" 211 891 "g > r + 60 && g > b + 60"
check "eight active" 500 255 "g > r + 60 && g > b + 60"
check "the idle ones reused" 220 205 "r < 50 && g < 60"
check "still eight made" 500 155 "b > 200 && r < 120"
check "not nine made" 540 155 "r < 50 && g < 60"
