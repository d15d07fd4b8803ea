# The left sparks play from the start and are back in the pool 0.7 s later; the right ones
# are spawned again every 0.75 s from frame 100.
shoot 15
check "sparks on the left" 195 740 "r > 200 && g > 90 && b < 110"
check "none on the right yet" 525 740 "r < 50 && g < 60"
shoot 120
check "the left sparks gone after their duration" 195 740 "r < 50 && g < 60"
check "sparks on the right" 525 740 "r > 200 && g > 90 && b < 110"
shoot 20 particle-spawner-burst.replay
check "sparks of the burst" 360 476 "r > 200 && g > 90 && b < 110"
