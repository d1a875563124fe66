#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh dev
exec build/dev/bin/tavro-balance "fe+o2=fe3o4" "Fe3++e=Fe2+" "KMnO4+HCl=KCl+MnCl2+Cl2+H2O"
