#!/usr/bin/env bash
# A private print scheduler for the printing tests, with its own configuration, spool and
# socket in a folder of its own, so it never touches a scheduler of the machine.
#
#   cups-test.sh start DIR   starts it; two queues "Quovana-Bon" (default) and
#                            "Quovana-Buero" capture every job into DIR/auftraege/ as
#                            <job number>-<queue>.job; prints the CUPS_SERVER to use
#   cups-test.sh stop DIR    stops it and removes DIR
#
# It runs as the calling user; as root the scheduler hands the capture to the user lp.
set -euo pipefail

befehl=${1:-}
ordner=${2:-}
[ -n "$befehl" ] && [ -n "$ordner" ] || { echo "Aufruf: $0 start|stop ORDNER" >&2; exit 2; }

stoppen() {
  if [ -f "$ordner/cupsd.pid" ]; then
    pid=$(cat "$ordner/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  case "$ordner" in /tmp/*) rm -rf "$ordner";; esac
}

if [ "$befehl" = stop ]; then
  stoppen
  exit 0
fi
[ "$befehl" = start ] || { echo "Unbekannter Befehl: $befehl" >&2; exit 2; }

cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
[ -x "$cupsd" ] || { echo "FEHLER: cupsd fehlt (Paket cups, siehe scripts/deps.sh)." >&2; exit 1; }
systembin=/usr/lib/cups
[ -d "$systembin" ] || { echo "FEHLER: $systembin fehlt." >&2; exit 1; }

mkdir -p "$ordner"/{etc,bin/backend,spool,tmp,cache,state,log,auftraege}
chmod 755 "$ordner" "$ordner/bin" "$ordner/bin/backend"
chmod 1777 "$ordner/auftraege"
# Filters, daemons and the other helpers are the system's; only the backend is ours.
for teil in "$systembin"/*; do
  name=$(basename "$teil")
  [ "$name" = backend ] || ln -sfn "$teil" "$ordner/bin/$name"
done
cat > "$ordner/bin/backend/erfassen" <<'BACKEND'
#!/bin/sh
# Writes each job, unchanged, into the folder named by the device URI.
if [ $# -eq 0 ]; then
  echo 'direct erfassen "Unknown" "Auftrag in eine Datei"'
  exit 0
fi
ziel=${DEVICE_URI#erfassen:}
datei=$ziel/$(printf %06d "$1")-$PRINTER
if [ -n "${6:-}" ]; then cat "$6" > "$datei.tmp"; else cat > "$datei.tmp"; fi
mv "$datei.tmp" "$datei.job"
exit 0
BACKEND
chmod 755 "$ordner/bin/backend/erfassen"

if [ "$(id -u)" -eq 0 ]; then
  benutzer=lp; gruppe=lp; systemgruppe=root
else
  benutzer=$(id -un); gruppe=$(id -gn); systemgruppe=$(id -gn)
fi
cat > "$ordner/etc/cups-files.conf" <<CONF
ServerRoot $ordner/etc
ServerBin $ordner/bin
DataDir /usr/share/cups
RequestRoot $ordner/spool
TempDir $ordner/tmp
CacheDir $ordner/cache
StateDir $ordner/state
AccessLog $ordner/log/access_log
ErrorLog $ordner/log/error_log
PageLog $ordner/log/page_log
User $benutzer
Group $gruppe
SystemGroup $systemgruppe
Sandboxing Relaxed
CONF
cat > "$ordner/etc/cupsd.conf" <<CONF
Listen $ordner/cups.sock
LogLevel warn
WebInterface No
Browsing Off
DefaultAuthType None
DefaultShared No
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    AuthType None
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF

"$cupsd" -f -c "$ordner/etc/cupsd.conf" -s "$ordner/etc/cups-files.conf" </dev/null >"$ordner/log/cupsd.out" 2>&1 &
echo $! > "$ordner/cupsd.pid"
export CUPS_SERVER=$ordner/cups.sock
laeuft() { [ -S "$CUPS_SERVER" ] && lpstat -r 2>/dev/null | grep -q "scheduler is running"; }
for _ in $(seq 100); do
  laeuft && break
  sleep 0.1
done
if ! laeuft; then
  echo "FEHLER: Der Druckdienst startet nicht:" >&2
  cat "$ordner/log/cupsd.out" "$ordner/log/error_log" >&2 2>/dev/null || true
  stoppen
  exit 1
fi
for queue in Quovana-Bon Quovana-Buero; do
  lpadmin -p "$queue" -v "erfassen:$ordner/auftraege" -E 2>"$ordner/log/lpadmin.err" \
    || { cat "$ordner/log/lpadmin.err" >&2; stoppen; exit 1; }
done
lpadmin -d Quovana-Bon
echo "CUPS_SERVER=$CUPS_SERVER"
