# A press of Save screenshot writes the PNG under the data folder and shows it as a thumbnail
# (a quarter of the screen): the magenta and cyan panels appear in it, left and right.
shoot 5
check "the thumbnail before a capture" 88 315 "r > 60 && r < 100 && b > r"
shoot 20 screen-capture.replay
check "the magenta panel, in the thumbnail" 88 315 "r > 170 && g < 90 && b > 120"
check "the cyan panel, in the thumbnail" 171 315 "r < 90 && g > 150 && b > 170"
[ -s "$scratch/data/captures/gallery-1.png" ] || { echo "FAIL: screen-capture wrote no $scratch/data/captures/gallery-1.png"; fail=1; }
