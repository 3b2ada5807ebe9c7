#!/usr/bin/env bash
# Builds the wheel as a user would, installs it into a new environment, imports every module and
# checks the type stubs of the compiled ones against the modules themselves (mypy's stubtest).
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

.venv/bin/python -m pip wheel --quiet --disable-pip-version-check --no-deps \
  --wheel-dir "$scratch/wheel" .
.venv/bin/uv venv --quiet --python .venv/bin/python "$scratch/env"
.venv/bin/uv pip install --quiet --python "$scratch/env/bin/python" "$scratch"/wheel/*.whl
.venv/bin/uv pip install --quiet --python "$scratch/env/bin/python" --constraint requirements.txt mypy

mapfile -t modules < <(.venv/bin/python tools/module_names.py)
# From outside the checkout, so that nothing but the installed wheel can answer the imports.
cd "$scratch"
env/bin/python -c '
import importlib, pkgutil, sys
import kelvra
names = {module.name for module in pkgutil.walk_packages(kelvra.__path__, "kelvra.")}
missing = sorted(set(sys.argv[1:]) - names)
if missing:
    sys.exit(f"The wheel lacks {missing}.")
for name in sorted(names):
    importlib.import_module(name)
print(f"The wheel imports all {len(names)} modules, {len(sys.argv) - 1} of them compiled.")
' "${modules[@]}"
env/bin/python -m mypy.stubtest --mypy-config-file "$checkout/pyproject.toml" "${modules[@]}"
