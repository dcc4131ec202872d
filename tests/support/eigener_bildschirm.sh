#!/bin/sh
# Runs a command on a virtual X screen of its own. Xvfb picks a free display itself and names it
# through -displayfd, so any number of these run side by side without a lock.
# Usage: eigener_bildschirm.sh <width>x<height> [-dpi <n>] <command> [arguments]
groesse=$1
shift
extra=
if [ "$1" = "-dpi" ]; then
  extra="-dpi $2"
  shift 2
fi
ordner=$(mktemp -d)
# shellcheck disable=SC2086
Xvfb -displayfd 3 -screen 0 "${groesse}x24" -nolisten tcp $extra 3>"$ordner/display" 2>"$ordner/log" &
xvfb=$!
ende() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$ordner"
}
trap 'ende; exit 130' INT TERM
# Xvfb writes the display number once it accepts connections; a start takes well under a second,
# one that takes a minute has hung.
start=$(date +%s)
until grep -q '^[0-9][0-9]*$' "$ordner/display" 2>/dev/null; do
  if ! kill -0 "$xvfb" 2>/dev/null || [ $(($(date +%s) - start)) -gt 60 ]; then
    echo "virtual screen did not start:" >&2
    cat "$ordner/log" >&2
    ende
    exit 1
  fi
  sleep 0.05
done
DISPLAY=:$(cat "$ordner/display")
export DISPLAY
"$@"
rc=$?
ende
exit $rc
