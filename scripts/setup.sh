#!/usr/bin/env bash
# Installs every Debian package the project needs. Quick no-op when all are present.
set -euo pipefail
PKGS="cmake ninja-build g++ make pkg-config ccache qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql
postgresql libpq-dev libsqlite3-dev libsodium-dev libxlsxwriter-dev libminizip-dev zlib1g-dev libshp-dev libzint-dev libbenchmark-dev
fonts-dejavu-core fonts-liberation2 fonts-texgyre xvfb xauth poppler-utils qt6-translations-l10n locales"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing </dev/null
fi
# The office's own locale writes decimal commas: the tests of number formatting in files
# run under it when it exists (and are skipped without it).
if ! locale -a 2>/dev/null | grep -qiE '^tr_TR\.utf-?8$'; then
  $SUDO localedef -i tr_TR -f UTF-8 tr_TR.UTF-8 \
    || echo "tr_TR.UTF-8 could not be made: the tests under a comma locale are skipped" >&2
fi
