#!/bin/sh
# Runs a test program on the X display that xvfb-run set up, with the window manager openbox, so
# that windows get real frames. Usage: mit_fenstermanager.sh <test program> [arguments]
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  i=$((i + 1))
  if [ "$i" -gt 100 ]; then
    echo "window manager did not start" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
  sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
