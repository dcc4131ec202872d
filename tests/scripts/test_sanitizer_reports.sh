#!/usr/bin/env bash
# The report folder of the sanitized run (scripts/sanitizer-reports, as scripts/test --sanitize uses
# it), in a temporary folder of this test's own:
#   - a new folder is the caller's alone (0700), in $TMPDIR;
#   - every report in it is printed whole; a link (to a file the caller may read), a named pipe and
#     a folder are named and not read, and fail the run as a report does; an empty folder passes;
#   - a folder open to others is not read at all.
set -uo pipefail
berichte="$1"

ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
fehler=0
falsch() {
  echo "FEHLER: $*"
  fehler=1
}

neu="$(TMPDIR="$ordner" "$berichte" new)" || falsch "new scheiterte"
[ "$(dirname "$neu")" = "$ordner" ] || falsch "der Ordner liegt nicht in TMPDIR: $neu"
[ "$(stat -c '%F %u %a' "$neu")" = "directory $(id -u) 700" ] || falsch "der Ordner ist nicht allein des Benutzers: $(stat -c '%F %u %a' "$neu")"

"$berichte" show "$neu" >"$ordner/leer" 2>&1 || falsch "ein leerer Ordner scheitert: $(cat "$ordner/leer")"
[ ! -s "$ordner/leer" ] || falsch "ein leerer Ordner gibt aus: $(cat "$ordner/leer")"

printf 'GEHEIM\n' >"$ordner/geheim"
printf '==1==ERROR: AddressSanitizer: heap-use-after-free\n    #0 0x1 in f a.cpp:3\n' >"$neu/asan.orvanto4.41"
ln -s "$ordner/geheim" "$neu/asan.link.42"
mkfifo "$neu/ubsan.fifo.43"
mkdir "$neu/ubsan.ordner.44"
timeout 60 "$berichte" show "$neu" >"$ordner/aus" 2>&1
rc=$?
((rc == 1)) || falsch "Berichte ergeben nicht exit code 1, sondern $rc"
grep -q 'heap-use-after-free' "$ordner/aus" && grep -q 'a.cpp:3' "$ordner/aus" || falsch "der Bericht fehlt: $(cat "$ordner/aus")"
! grep -q GEHEIM "$ordner/aus" || falsch "durch einen Link gelesen: $(cat "$ordner/aus")"
for name in asan.link.42 ubsan.fifo.43 ubsan.ordner.44; do
  grep -qx "==== $name" "$ordner/aus" || falsch "$name wird nicht genannt: $(cat "$ordner/aus")"
done

chmod 1777 "$neu"
timeout 60 "$berichte" show "$neu" >"$ordner/offen" 2>&1
rc=$?
((rc == 2)) || falsch "ein Ordner für alle wird gelesen (exit code $rc)"
! grep -q heap-use-after-free "$ordner/offen" || falsch "ein Ordner für alle wird gelesen: $(cat "$ordner/offen")"

exit "$fehler"
