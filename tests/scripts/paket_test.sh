#!/usr/bin/env bash
# The Debian package as a shop owner gets it: built by scripts/package.sh, unpacked into a
# scratch root with dpkg -x, the installed program answers --version without a display, the
# menu entry is valid, the contents and dependencies are those of an installable till, and a
# first start from the unpacked root makes the user's shop folder with the press titles.
#   paket_test.sh QUELLORDNER BAUORDNER
set -euo pipefail
quelle=$1
bau=$2
tmp=$(mktemp -d)
pid=
aufraeumen() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap aufraeumen EXIT
fehler() {
  echo "FEHLER: $*" >&2
  exit 1
}

QUOVANA_BUILD=$bau "$quelle/scripts/package.sh" "$tmp/paket" >"$tmp/package.log" 2>&1 \
  || { cat "$tmp/package.log" >&2; fehler "package.sh ist gescheitert"; }
deb=$(ls "$tmp"/paket/quovana_*.deb)
[ "$(echo "$deb" | wc -l)" -eq 1 ] || fehler "nicht genau ein Paket: $deb"

# Contents: the files a user finds after installing.
dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/inhalt"
for datei in ./usr/bin/quovana ./usr/share/quovana/button.dll ./usr/share/quovana/demo/daten/Quovana.dat \
  ./usr/share/applications/quovana.desktop ./usr/share/icons/hicolor/scalable/apps/quovana.svg \
  ./usr/share/man/man1/quovana.1.gz ./usr/lib/quovana/libquovana_druck.so ./usr/lib/quovana/libquovana_diagramm.so; do
  grep -qx "$datei" "$tmp/inhalt" || fehler "$datei fehlt im Paket: $(cat "$tmp/inhalt")"
done
# Nothing of the build: no tests, no tools, no headers.
if grep -E 'test|bench|pressedatei_bauen|\.h$|\.a$' "$tmp/inhalt"; then fehler "Bauteile im Paket"; fi

# Control fields: the library dependencies were found by dpkg-shlibdeps.
[ "$(dpkg-deb -f "$deb" Package)" = quovana ] || fehler "Paketname"
[ "$(dpkg-deb -f "$deb" Version)" = 25.1 ] || fehler "Version: $(dpkg-deb -f "$deb" Version)"
abh=$(dpkg-deb -f "$deb" Depends)
for paket in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 libqt6charts6 libcups2 libpq5 libzint2 fonts-liberation qt6-translations-l10n iso-flags-svg libsodium23; do
  grep -q "$paket" <<<"$abh" || fehler "Abhängigkeit $paket fehlt: $abh"
done

dpkg -x "$deb" "$tmp/wurzel"
programm=$tmp/wurzel/usr/bin/quovana
# Printing, the chart and the central database are loaded when first used: the program itself
# does not map them, its parts find every library they need.
if ldd "$programm" | grep -E 'libcups|libpq|Qt6PrintSupport|Qt6Charts'; then fehler "der Start lädt Druck, Diagramm oder libpq"; fi
for teil in "$tmp"/wurzel/usr/lib/quovana/*.so; do
  if ldd "$teil" | grep 'not found'; then fehler "$teil: Bibliothek fehlt"; fi
done
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programm" --version) \
  || fehler "--version ohne Bildschirm ist gescheitert"
[ "$version" = "Quovana V. 25.1" ] || fehler "--version sagt: $version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programm" --help | grep -q 'Aufruf: quovana \[LADENORDNER\]' \
  || fehler "--help"
if env -u DISPLAY "$programm" "$tmp/fehlt" 2>"$tmp/fehlt.err"; then fehler "ein fehlender Ladenordner startet"; fi
grep -q "Der Ladenordner $tmp/fehlt existiert nicht." "$tmp/fehlt.err" || fehler "Meldung: $(cat "$tmp/fehlt.err")"
rc=0; env -u DISPLAY "$programm" --foo 2>"$tmp/foo.err" || rc=$?
[ "$rc" = 2 ] && grep -q "Unbekannte Option: --foo" "$tmp/foo.err" || fehler "--foo: Code $rc, $(cat "$tmp/foo.err")"
mkdir -p "$tmp/ohne"
rc=0; (cd "$tmp/ohne" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programm" "$tmp/ohne") 2>"$tmp/ohne.err" || rc=$?
[ "$rc" = 1 ] && grep -q "DISPLAY ist nicht gesetzt" "$tmp/ohne.err" || fehler "ohne Bildschirm: Code $rc, $(cat "$tmp/ohne.err")"

desktop-file-validate "$tmp/wurzel/usr/share/applications/quovana.desktop" || fehler "Menüeintrag ungültig"
grep -qx 'Categories=Office;Finance;' "$tmp/wurzel/usr/share/applications/quovana.desktop" || fehler "Kategorien"
python3 -c 'import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); sys.exit(r.tag != "{http://www.w3.org/2000/svg}svg")' \
  "$tmp/wurzel/usr/share/icons/hicolor/scalable/apps/quovana.svg" || fehler "Symbol ist kein SVG"
zcat "$tmp/wurzel/usr/share/man/man1/quovana.1.gz" | grep -q '^\.TH QUOVANA 1' || fehler "Handbuchseite"

# First start from the menu: no shop folder anywhere, so the user's data folder is made and
# the press titles shipped in the package are copied in. The first-start question then
# waits for the address; the test ends the program there.
mkdir -p "$tmp/heim" "$tmp/irgendwo"
(cd "$tmp/irgendwo" && HOME=$tmp/heim XDG_DATA_HOME= QT_QPA_PLATFORM=vnc:size=1024x768:port=0 exec "$programm") >"$tmp/start.log" 2>&1 &
pid=$!
laden=$tmp/heim/.local/share/quovana
for _ in $(seq 100); do
  [ -f "$laden/daten/Quovana.dat" ] || [ -d "$laden/daten" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
cmp "$laden/button.dll" "$tmp/wurzel/usr/share/quovana/button.dll" || fehler "Pressetitel nicht im Ladenordner: $(cat "$tmp/start.log")"
[ -d "$laden/daten" ] || fehler "die Kasse arbeitet nicht im Ladenordner: $(ls -la "$laden"; cat "$tmp/start.log")"
[ -z "$(ls -A "$tmp/irgendwo")" ] || fehler "Dateien im Startordner: $(ls -A "$tmp/irgendwo")"
echo "1 passed, 0 failed"
