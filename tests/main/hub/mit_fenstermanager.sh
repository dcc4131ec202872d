#!/bin/sh
# Runs a test program on the X display that eigener_bildschirm.sh set up, with the window manager openbox, so
# that windows get real frames. Usage: mit_fenstermanager.sh <test program> [arguments]
log=$(mktemp)
wm=
# openbox names its theme on the root window at the end of its start, after it has taken over the
# screen; windows shown before that may stay without a frame. A window manager that ended during
# its start is started again (three times at most); a start is waited for up to two minutes, which
# only a hung one takes.
for versuch in 1 2 3; do
  openbox --sm-disable >"$log" 2>&1 &
  wm=$!
  start=$(date +%s)
  until xprop -root _OB_THEME 2>/dev/null | grep -q "="; do
    if ! kill -0 "$wm" 2>/dev/null || [ $(($(date +%s) - start)) -gt 120 ]; then
      kill "$wm" 2>/dev/null
      wait "$wm" 2>/dev/null
      wm=
      break
    fi
    sleep 0.05
  done
  [ -n "$wm" ] && break
done
if [ -z "$wm" ]; then
  echo "window manager did not start:" >&2
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
QT_QPA_PLATFORM=xcb "$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
rm -f "$log"
exit $rc
