#!/usr/bin/env bash
# The browser smoke test: installs puppeteer-core (web/package-lock.json) once into a cache
# outside the repository, then drives Debian's chromium through web/smoke_test.mjs.
# Usage: web/smoke_test.sh DIST_DIR [smoke_test.mjs options]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$(cd "${1:?usage: web/smoke_test.sh DIST_DIR}" && pwd)
shift
lock_key=$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-16)
modules=${XDG_CACHE_HOME:-$HOME/.cache}/tumblekick/web-node/$lock_key
if [[ ! -f "$modules/.complete" ]]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  # --ignore-scripts: nothing downloads a browser of its own; Debian's chromium is the one.
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  touch "$modules/.complete"
fi
export TK_WEB_NODE_MODULES=$modules
exec node "$here/smoke_test.mjs" "$dist" "$@"
