# A press of Capture camera writes the PNG under the data folder and shows it as a thumbnail (a
# quarter of the screen): the red box and the yellow ball the camera sees appear in it, and where
# the button lies over them on the screen, the thumbnail shows the camera's background.
shoot 5
check "the thumbnail before a capture" 88 315 "r > 60 && r < 100 && b > r"
check "the box on the screen" 195 891 "r > 200 && g < 90 && b < 80"
shoot 20 camera-capture.replay
check "the red box, in the thumbnail" 89 323 "r > 200 && g < 90 && b < 80"
check "the yellow ball, in the thumbnail" 171 323 "r > 200 && g > 180 && b < 100"
check "no button in the thumbnail: the camera's background" 130 237 "r < 45 && g < 50 && b < 60 && b > r"
[ -s "$scratch/data/captures/camera-1.png" ] || { echo "FAIL: camera-capture wrote no $scratch/data/captures/camera-1.png"; fail=1; }
