#!/bin/sh
# Remakes data/intro.mpg, the splash's introduction video, from the program's art: qm-introframes
# draws the frames, ffmpeg encodes them as an MPEG-1 program stream without sound.
# Usage: tools/make-intro-video.sh [BUILD_DIR]   (run from the source tree; needs ffmpeg, which
# make's package list leaves out: apt-get install ffmpeg)
set -eu
build=${1:-build}
command -v ffmpeg >/dev/null || { echo "make-intro-video: ffmpeg is not installed" >&2; exit 1; }
cmake --build "$build" --target qm-introframes
QT_QPA_PLATFORM=offscreen "$build/bin/qm-introframes" data |
	ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt rgb24 -video_size 352x321 -framerate 25 -i - \
		-c:v mpeg1video -q:v 7 -g 25 -bf 2 -an -fflags +bitexact -flags +bitexact -f mpeg data/intro.mpg
ls -l data/intro.mpg
