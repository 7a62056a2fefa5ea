#!/bin/sh
# Installs what Mirelo needs on a Debian machine (as root, or with sudo as a normal user).
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev \
libfluidsynth-dev fluid-soundfont-gm xfonts-shinonome fonts-ipafont-mincho \
googletest libgtest-dev libgmock-dev libbenchmark-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
