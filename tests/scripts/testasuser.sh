# What the tests of scripts/test-as-user share, sourced by each with the script's path in $skript:
# they run it as root runs it, on a copy of the script in a tree and a temporary folder of their
# own (ORV_TEST_TMP), with a user of their own and a stub in place of the suite (ORV_TEST_COMMAND).
# They make users, so they need root; as anyone else they report themselves skipped (exit code 77).

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: scripts/test-as-user makes users and runs only as root"
  exit 77
fi
for werkzeug in useradd userdel runuser setpriv setsid git python3; do
  if ! command -v "$werkzeug" >/dev/null; then
    echo "SKIPPED: $werkzeug fehlt"
    exit 77
  fi
done

ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
chmod 0755 "$ordner"
fehler=0
falsch() {
  echo "FEHLER ($fall): $*"
  fehler=1
}

# A tree holding the copy of the script (a git repository, its files not yet committed) and a
# temporary folder with the X servers' socket folder, as a system has it; $spur is a folder every
# user may write, for what a stub or a hook notes. $fall names the case, $2 makes the user's name.
vorbereiten() {
  fall="$1"
  wurzel="$ordner/$fall"
  baum="$wurzel/baum"
  tmp="$wurzel/tmp"
  spur="$wurzel/spur"
  nutzer="orvt$$$2"
  mkdir -p "$baum/scripts" "$tmp/.X11-unix" "$spur"
  chmod 1777 "$tmp" "$tmp/.X11-unix" "$spur"
  cp "$skript" "$baum/scripts/test-as-user"
  git init -q "$baum"
}

# Runs the copy of the script on the temporary folder $1 with the command $2; its output goes to
# $wurzel/ausgabe.
laufen() {
  ORV_TEST_USER="$nutzer" ORV_TEST_TMP="$1" ORV_TEST_COMMAND="$2" \
    "$baum/scripts/test-as-user" >"$wurzel/ausgabe" 2>&1
}

# A stub command in the tree: the shell commands $2, run as the user in the copy.
stub() {
  printf '#!/bin/sh\n%s\n' "$2" >"$baum/$1"
  chmod 0755 "$baum/$1"
}

keinNutzerMehr() {
  if id -u "$nutzer" >/dev/null 2>&1; then
    falsch "der Benutzer $nutzer ist geblieben"
    userdel --remove "$nutzer" 2>/dev/null
  fi
  [ ! -e "/home/$nutzer" ] || falsch "/home/$nutzer ist geblieben"
}

inhalt() {
  find "$1" -mindepth 1 -printf '%P %y %u %m\n' | sort
}
