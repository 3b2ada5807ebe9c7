#!/usr/bin/env bash
# apt_install.sh COMMAND PACKAGE...: installs Debian packages unless the command is already there.
set -euo pipefail
command=$1
shift
PATH=$PATH:/usr/sbin command -v "$command" >/dev/null && exit

root=()
[ "$(id -u)" = 0 ] || root=(sudo --non-interactive)
apt=("${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq)
if ! { "${apt[@]}" update && "${apt[@]}" install --yes --no-install-recommends "$@"; } >/dev/null; then
  echo "kelvra needs $command and could not install it (on Debian: sudo apt-get install $*)." >&2
  exit 1
fi
