#!/usr/bin/env bash
# Installs those of the Debian packages named on the command line that are
# not installed yet, through apt-get: directly as root, through sudo
# otherwise. Where they cannot be installed, it stops with one line naming
# them. Does nothing when every package is there. A package may be named
# with the version it must have (libc6:arm64=2.36-9): it counts as there when
# any version of it is installed.
#
#   scripts/install-missing.sh PACKAGE[=VERSION]...
set -euo pipefail

missing=()
for package in "$@"; do
  status=$(dpkg-query -W -f='${Status}' "${package%%=*}" 2>/dev/null || true)
  [ "$status" = 'install ok installed' ] || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

give_up() {
  echo "Missing Debian packages: ${missing[*]} ($1); install them and run again." >&2
  exit 1
}
command -v apt-get >/dev/null || give_up "no apt-get on this machine"
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env)
elif command -v sudo >/dev/null; then
  as_root=(sudo env)
else
  give_up "not root and no sudo"
fi

echo "Installing the missing Debian packages: ${missing[*]}"
apt_get=("${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get -qq)
"${apt_get[@]}" update >/dev/null || give_up "apt-get update failed"
"${apt_get[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null ||
  give_up "apt-get install failed"
