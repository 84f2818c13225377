#!/usr/bin/env bash
# Builds the Debian package of the till: quovana_<version>_<arch>.deb in build/ (or in the
# folder given). The build folder is build/ or $QUOVANA_BUILD; it is configured first when new.
#   package.sh [AUSGABEORDNER]
set -euo pipefail
cd "$(dirname "$0")/.."
bau=${QUOVANA_BUILD:-build}
ziel=${1:-$bau}
[ -f "$bau/CMakeCache.txt" ] || ./scripts/build.sh
# Only what the package holds; the tests and benchmarks are not needed for it.
cmake --build "$bau" --target quovana pressedatei handbuch
mkdir -p "$ziel"
for noetig in dpkg-shlibdeps file; do
  command -v "$noetig" >/dev/null || { echo "FEHLER: $noetig fehlt (siehe scripts/deps.sh)." >&2; exit 1; }
done
cpack --config "$bau/CPackConfig.cmake" -G DEB -B "$(cd "$ziel" && pwd)"
ls "$ziel"/quovana_*.deb
