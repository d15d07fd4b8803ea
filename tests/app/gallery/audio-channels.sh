# The looping music starts with the page, and its light shows it playing.
shoot 5
check "the music light" 530 705 "g > 170 && r < 100 && b < 120"
