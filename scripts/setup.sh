#!/usr/bin/env bash
# Installs every Debian package the project needs. Quick no-op when all are present.
set -euo pipefail
PKGS="cmake ninja-build g++ make pkg-config ccache qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql
postgresql libsqlite3-dev libsodium-dev libxlsxwriter-dev libminizip-dev libshp-dev libzint-dev libbenchmark-dev
fonts-dejavu-core fonts-liberation2 fonts-texgyre xvfb xauth poppler-utils qt6-translations-l10n"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing </dev/null
