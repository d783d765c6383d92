#!/usr/bin/env bash
# Records the golden runs: the runner bot's sim for seeds 1-4 with every delivered event, and the stored
# documents it leaves behind. Run on purpose only (make golden), after a change that is meant to alter them.
set -euo pipefail
crowdkit=${1:?usage: refresh.sh path/to/crowdkit}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for seed in 1 2 3 4; do
    "$crowdkit" sim --game runner --levels 20 --seed "$seed" --trace-events --data-dir "$work/$seed" \
        >"$here/runner_seed$seed.trace"
    sqlite3 -separator $'\t' "$work/$seed/prefs.db" \
        "select key, type, value from prefs order by key" >"$here/runner_seed$seed.prefs"
done
echo "golden runs written to $here"
