#!/usr/bin/env bash
# scripts/test-as-user as root runs it, on a copy of the script in a tree and a temporary folder of
# this test's own, with a user of its own and a stub in place of the suite:
#   - links and entries of others under the names it plants: it writes through none of them,
#     leaves them as they were and removes what it planted, after a failed run too;
#   - a failure before anything is planted (no temporary folder) leaves neither a file nor the user;
#   - a tree that another user owns is copied and run (git refuses such a tree unless told).
# Needs root (it makes users); as anyone else it reports itself skipped (exit code 77).
set -uo pipefail
skript="$1"

. "$(dirname "$0")/testasuser.sh"

# ---- Entries of others under planted names; the run fails once everything is planted.
vorbereiten links 1
mkdir -m 0755 "$wurzel/ziel"
ln -s "$wurzel/ziel/reply.txt" "$tmp/reply.txt"
ln -s "$wurzel/ziel/orvanto4" "$tmp/orvanto4"
ln -s "$wurzel/ziel/vorhanden" "$tmp/temp.htm"
printf 'vorher\n' >"$wurzel/ziel/vorhanden"
printf 'fremd\n' >"$tmp/temp.txt"
chown -h nobody "$tmp/reply.txt" "$tmp/orvanto4" "$tmp/temp.htm" "$tmp/temp.txt"
# The stub shows what the run finds planted, then fails.
stub pruefen "ls -A $(printf %q "$tmp"); exit 1"
vorher="$(inhalt "$tmp")"
laufen "$tmp" ./pruefen && falsch "ein gescheiterter Lauf meldet Erfolg"
grep -qx 'browserstart.txt' "$wurzel/ausgabe" || falsch "nichts gepflanzt: $(cat "$wurzel/ausgabe")"
[ -z "$(ls -A "$wurzel/ziel" | grep -vx vorhanden)" ] || falsch "durch einen Link geschrieben: $(ls -A "$wurzel/ziel")"
[ "$(cat "$wurzel/ziel/vorhanden")" = vorher ] || falsch "das Ziel eines Links wurde geändert"
[ "$(stat -c %a "$wurzel/ziel/vorhanden")" = 644 ] || falsch "die Rechte am Ziel eines Links wurden geändert"
[ "$(cat "$tmp/temp.txt")" = fremd ] || falsch "eine fremde Datei wurde geändert"
[ "$(inhalt "$tmp")" = "$vorher" ] || falsch "der Ordner ist nicht wie vorher: $(inhalt "$tmp")"
keinNutzerMehr

# ---- A failure before anything is planted: the temporary folder is not there.
vorbereiten ohneordner 2
laufen "$wurzel/fehlt" true && falsch "ein Lauf ohne temporären Ordner meldet Erfolg"
[ ! -e "$wurzel/fehlt" ] || falsch "$wurzel/fehlt wurde angelegt"
keinNutzerMehr

# ---- A tree that another user owns.
vorbereiten fremderbaum 3
chown -R nobody "$baum"
vorher="$(inhalt "$tmp")"
laufen "$tmp" true || falsch "der Lauf scheiterte: $(cat "$wurzel/ausgabe")"
[ "$(inhalt "$tmp")" = "$vorher" ] || falsch "der Ordner ist nicht wie vorher: $(inhalt "$tmp")"
keinNutzerMehr

exit "$fehler"
