#!/usr/bin/env bash
# scripts/test-as-user removes the user it made, and only that one:
#   - a process of the user that outlives the run is ended, and the user and its home go;
#   - a removal that fails fails the run, and the next run removes the user that was left;
#   - a user that was there before is kept, a user of a run still running is refused, not taken.
set -uo pipefail
skript="$1"

. "$(dirname "$0")/testasuser.sh"

# True while process $1 runs (an ended one that its parent has not yet collected does not).
laeuft() {
  local s
  s="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  s="${s##*) }"
  [ "${s%% *}" != Z ]
}

# Ends the processes whose numbers a stub wrote to $spur/prozesse (what a failing case left).
prozesseBeenden() {
  local p
  [ -f "$spur/prozesse" ] || return 0
  while read -r p; do kill -KILL "$p" 2>/dev/null; done <"$spur/prozesse"
}

# ---- A process of the user that outlives the command.
vorbereiten prozess 1
stub bleibt "setsid sleep 300 </dev/null >/dev/null 2>&1 & echo \$! >>$(printf %q "$spur/prozesse")"
laufen "$tmp" ./bleibt || falsch "der Lauf scheiterte: $(cat "$wurzel/ausgabe")"
while read -r p; do
  ! laeuft "$p" || falsch "der Prozess $p des Benutzers läuft noch"
done <"$spur/prozesse"
prozesseBeenden
keinNutzerMehr

# ---- A removal that fails (a userdel that refuses, first on PATH), then a run after it.
vorbereiten scheitert 2
mkdir "$wurzel/falsch"
printf '#!/bin/sh\necho "userdel: user $2 is currently used by process 1" >&2\nexit 8\n' >"$wurzel/falsch/userdel"
chmod 0755 "$wurzel/falsch/userdel"
PATH="$wurzel/falsch:$PATH" laufen "$tmp" true && falsch "ein Lauf, dessen Benutzer bleibt, meldet Erfolg"
grep -q "$nutzer" "$wurzel/ausgabe" || falsch "keine Meldung zum Benutzer: $(cat "$wurzel/ausgabe")"
if id -u "$nutzer" >/dev/null 2>&1; then
  laufen "$tmp" true || falsch "der nächste Lauf scheiterte: $(cat "$wurzel/ausgabe")"
else
  falsch "der Benutzer ist fort, obwohl userdel scheiterte"
fi
keinNutzerMehr

# ---- A user that was there before the run: it stays, with its home; the copy goes.
vorbereiten vorher 3
useradd --create-home --user-group --shell /bin/bash "$nutzer"
heim="$(getent passwd "$nutzer" | cut -d: -f6)"
laufen "$tmp" true || falsch "der Lauf scheiterte: $(cat "$wurzel/ausgabe")"
id -u "$nutzer" >/dev/null 2>&1 || falsch "ein Benutzer, den der Lauf nicht anlegte, wurde entfernt"
[ -d "$heim" ] || falsch "der Heimordner eines Benutzers von vorher wurde entfernt"
[ -z "$(find "$heim" -maxdepth 1 -name 'orvanto4-ci.*')" ] || falsch "die Kopie blieb: $(ls -A "$heim")"
userdel --remove "$nutzer" 2>/dev/null

# ---- Two runs with one user: the second, while the first runs, refuses and leaves it alone.
vorbereiten zweilaeufe 4
stub warten "echo \$\$ >>$(printf %q "$spur/prozesse"); : >$(printf %q "$spur/laeuft")
i=0; while [ ! -e $(printf %q "$spur/los") ] && [ \$i -lt 600 ]; do sleep 0.1; i=\$((i + 1)); done"
laufen "$tmp" ./warten &
erster=$!
i=0
while [ ! -e "$spur/laeuft" ] && ((i < 600)) && laeuft "$erster"; do sleep 0.1; i=$((i + 1)); done
if [ -e "$spur/laeuft" ]; then
  ORV_TEST_USER="$nutzer" ORV_TEST_TMP="$tmp" ORV_TEST_COMMAND=true "$baum/scripts/test-as-user" >"$wurzel/ausgabe.zweiter" 2>&1 &&
    falsch "der zweite Lauf nahm den Benutzer des ersten"
  id -u "$nutzer" >/dev/null 2>&1 || falsch "der zweite Lauf entfernte den Benutzer des ersten"
else
  falsch "der erste Lauf kam nicht bis zu seinem Befehl"
fi
: >"$spur/los"
wait "$erster" || falsch "der erste Lauf scheiterte: $(cat "$wurzel/ausgabe")"
prozesseBeenden
keinNutzerMehr

exit "$fehler"
