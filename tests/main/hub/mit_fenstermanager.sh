#!/bin/sh
# Runs a test program on the X display that xvfb-run set up, with the window manager openbox, so
# that windows get real frames. Usage: mit_fenstermanager.sh <test program> [arguments]
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
i=0
# openbox names its theme on the root window at the end of its start, after it has taken over the
# screen; windows shown before that may stay without a frame.
until xprop -root _OB_THEME 2>/dev/null | grep -q "="; do
  i=$((i + 1))
  if [ "$i" -gt 600 ]; then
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
