#!/usr/bin/env bash
# The real binary driven through pipes: each answer can be read before the next command is sent,
# failing and unknown commands end the run with one line on stderr, bad options are refused.
# Usage: automation.sh OTIPELE BUILD
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A conversation: the driver reads each reply before writing the next command.
coproc APP { "$bin" --headless --seed 2 --data "$data" --script -; }
echo "frames 2" >&"${APP[1]}"
echo "state" >&"${APP[1]}"
read -r -t 20 first <&"${APP[0]}"
grep -q '"alert":' <<<"$first"
echo "storage nothing" >&"${APP[1]}"
read -r -t 20 second <&"${APP[0]}"
[ "$second" = "null" ]
echo "quit" >&"${APP[1]}"
wait "$APP_PID"

# Failures: exit code and the one-line reason.
set +e
err=$(printf 'frames 1\nfrobnicate\nstate\n' | "$bin" --headless --data "$data" --script - 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -ne 0 ]
[ "$err" = "line 2: unknown command 'frobnicate'" ]

set +e
err=$(printf 'alert 0\n' | "$bin" --headless --data "$data" --script - 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -ne 0 ]
[ "$(wc -l <<<"$err")" -eq 1 ]

# Bad command lines never start the app.
for args in "--headless" "--size 12" "--platform windows" "--bogus"; do
  set +e
  # shellcheck disable=SC2086
  err=$("$bin" $args 2>&1 >/dev/null)
  code=$?
  set -e
  [ "$code" -ne 0 ] || { echo "accepted: $args"; exit 1; }
  [ "$(wc -l <<<"$err")" -eq 1 ]
done

# A missing script file is reported, not waited for.
set +e
"$bin" --headless --data "$data" --script "$data/none.txt" 2>/dev/null
code=$?
set -e
[ "$code" -ne 0 ]

# The monkey's summary: one JSON line, the same for the same seed.
m1=$("$bin" --headless --seed 9 --data "$(mktemp -d -p "$data")" --monkey 50)
m2=$("$bin" --headless --seed 9 --data "$(mktemp -d -p "$data")" --monkey 50)
[ "$m1" = "$m2" ]
grep -q '"events":50' <<<"$m1"
echo "automation: ok"
