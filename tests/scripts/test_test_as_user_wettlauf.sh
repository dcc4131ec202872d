#!/usr/bin/env bash
# scripts/test-as-user against another user's entries that appear while it runs, and against a stop:
#   - the X servers' socket folder: a link there, planted before the run or between the look and
#     the making (a hook in its tools plants it right before the folder is made), or a folder of
#     another user: the run refuses it and changes nothing through it; a missing one is made as
#     root's, with the sticky bit;
#   - a stop (TERM to the whole run) right after the first name is planted: nothing planted stays;
#   - a tree another user owns, whose git settings name a command: no command of that user runs as
#     root.
set -uo pipefail
skript="$1"

. "$(dirname "$0")/testasuser.sh"

# Hooks in the script's tools, in $haken (put first on PATH): python3 runs its program text after
# the hook's code, which acts on HAKEN (see below); install plants the link HAKEN_LINK -> HAKEN_ZIEL
# before it makes that folder, as the hook does before os.mkdir.
#   HAKEN=link:  a link at HAKEN_LINK right before the folder is made there;
#   HAKEN=stopp: TERM to the run's process group right after browserstart.txt is made.
haken="$ordner/haken"
mkdir "$haken"
cat >"$haken/haken.py" <<'PY'
import os as _os, signal as _signal
_echt_open, _echt_mkdir = _os.open, _os.mkdir
def _vorher(pfad):
    if _os.environ.get("HAKEN") == "link" and str(pfad) == _os.environ["HAKEN_LINK"] and not _os.path.lexists(pfad):
        _os.symlink(_os.environ["HAKEN_ZIEL"], pfad)
def _nachher(pfad):
    marke = _os.path.join(_os.environ.get("HAKEN_SPUR", "/nonexistent"), "gestoppt")
    if _os.environ.get("HAKEN") == "stopp" and _os.path.basename(str(pfad)) == "browserstart.txt" and not _os.path.exists(marke):
        _echt_open(marke, _os.O_WRONLY | _os.O_CREAT, 0o600)
        _os.kill(0, _signal.SIGTERM)
def _open(pfad, *a, **k):
    _vorher(pfad)
    fd = _echt_open(pfad, *a, **k)
    _nachher(pfad)
    return fd
def _mkdir(pfad, *a, **k):
    _vorher(pfad)
    _echt_mkdir(pfad, *a, **k)
    _nachher(pfad)
_os.open, _os.mkdir = _open, _mkdir
PY
cat >"$haken/python3" <<EOF2
#!/usr/bin/env bash
args=()
while ((\$#)); do
  if [ "\$1" = -c ]; then
    args+=(-c "\$(cat $(printf %q "$haken/haken.py"))"\$'\\n'"\$2")
    shift 2
  else
    args+=("\$1")
    shift
  fi
done
exec $(printf %q "$(command -v python3)") "\${args[@]}"
EOF2
cat >"$haken/install" <<EOF2
#!/usr/bin/env bash
for a in "\$@"; do
  if [ "\${HAKEN:-}" = link ] && [ "\$a" = "\$HAKEN_LINK" ] && [ ! -e "\$a" ] && [ ! -L "\$a" ]; then
    ln -s "\$HAKEN_ZIEL" "\$a"
  fi
done
exec $(printf %q "$(command -v install)") "\$@"
EOF2
chmod 0755 "$haken/python3" "$haken/install"

# ---- The socket folder: <case> <what stands there before the run> <hook>; only "fehlt" runs.
i=0
while read -r art vorab hakenart; do
  i=$((i + 1))
  vorbereiten "x11-$art" "x$i"
  rm -rf "$tmp/.X11-unix"
  mkdir -m 0755 "$wurzel/ziel"
  case "$vorab" in
    link) ln -s "$wurzel/ziel" "$tmp/.X11-unix" && chown -h nobody "$tmp/.X11-unix" ;;
    fremd) mkdir -m 0777 "$tmp/.X11-unix" && chown nobody "$tmp/.X11-unix" ;;
  esac
  vorher="$(inhalt "$tmp")"
  PATH="$haken:$PATH" HAKEN="$hakenart" HAKEN_LINK="$tmp/.X11-unix" HAKEN_ZIEL="$wurzel/ziel" laufen "$tmp" true
  rc=$?
  [ "$(stat -c %a "$wurzel/ziel")" = 755 ] || falsch "die Rechte am Ziel des Links wurden geändert: $(stat -c %a "$wurzel/ziel")"
  if [ "$art" = fehlt ]; then
    ((rc == 0)) || falsch "der Lauf scheiterte: $(cat "$wurzel/ausgabe")"
    [ "$(stat -c '%F %u %a' "$tmp/.X11-unix" 2>&1)" = "directory 0 1777" ] ||
      falsch "der Socket-Ordner ist nicht root's mit 1777: $(stat -c '%F %u %a' "$tmp/.X11-unix" 2>&1)"
    rm -rf "$tmp/.X11-unix"
  else
    ((rc != 0)) || falsch "der Lauf nahm den Socket-Ordner hin"
    grep -q '\.X11-unix' "$wurzel/ausgabe" || falsch "keine Meldung zum Socket-Ordner: $(cat "$wurzel/ausgabe")"
    [ "$hakenart" != link ] || rm -f "$tmp/.X11-unix"
  fi
  [ "$(inhalt "$tmp")" = "$vorher" ] || falsch "der Ordner ist nicht wie vorher: $(inhalt "$tmp")"
  keinNutzerMehr
done <<'FAELLE'
fehlt nichts -
vorab link -
fremd fremd -
dazwischen nichts link
FAELLE

# ---- A stop of the whole run right after the first name is planted.
vorbereiten stopp 1
vorher="$(inhalt "$tmp")"
PATH="$haken:$PATH" HAKEN=stopp HAKEN_SPUR="$spur" ORV_TEST_USER="$nutzer" ORV_TEST_TMP="$tmp" ORV_TEST_COMMAND=true \
  setsid -w "$baum/scripts/test-as-user" >"$wurzel/ausgabe" 2>&1 && falsch "ein gestoppter Lauf meldet Erfolg"
[ -e "$spur/gestoppt" ] || falsch "der Lauf wurde nicht beim Pflanzen gestoppt: $(cat "$wurzel/ausgabe")"
[ "$(inhalt "$tmp")" = "$vorher" ] || falsch "der Ordner ist nicht wie vorher: $(inhalt "$tmp")"
keinNutzerMehr

# ---- A tree of another user whose git settings name a command to watch the files.
vorbereiten fremdeeinstellung 2
printf '#!/bin/sh\nid -u >>%q\n' "$spur/ausgefuehrt" >"$wurzel/beobachter"
chmod 0755 "$wurzel/beobachter"
git -C "$baum" config core.fsmonitor "$wurzel/beobachter"
chown -R nobody "$baum"
laufen "$tmp" true || falsch "der Lauf scheiterte: $(cat "$wurzel/ausgabe")"
! grep -qx 0 "$spur/ausgefuehrt" 2>/dev/null || falsch "ein Befehl aus den git-Einstellungen von nobody lief als root"
keinNutzerMehr

exit "$fehler"
