#!/usr/bin/env bash
# Makes .venv: Python 3.12, the pinned packages, and a path to the modules that `make build` builds.
set -euo pipefail
cd "$(dirname "$0")/.."

missing() {
  echo "kelvra needs $1." >&2
  exit 1
}

find_python() {
  local probe='import ensurepip, os, sys, sysconfig
sys.exit(sys.version_info[:2] != (3, 12) or not os.path.exists(sysconfig.get_config_h_filename()))'
  for candidate in python3.12 python3 "${PYENV_ROOT:-$HOME/.pyenv}"/versions/3.12*/bin/python; do
    if "$candidate" -c "$probe" 2>/dev/null; then
      echo "$candidate"
      return
    fi
  done
  missing "Python 3.12 with its headers and venv module (for example: pyenv install 3.12)"
}

command -v "${CXX:-c++}" >/dev/null || missing "a C++20 compiler (on Debian: apt-get install g++)"

if [ ! -x .venv/bin/uv ]; then
  python=$(find_python)
  "$python" -m venv .venv
  .venv/bin/python -m pip install --quiet --disable-pip-version-check "$(grep '^uv==' requirements.txt)"
fi
.venv/bin/uv pip install --quiet --python .venv/bin/python --requirements requirements.txt

echo "$PWD/build/release/site" >.venv/lib/python3.12/site-packages/kelvra.pth
