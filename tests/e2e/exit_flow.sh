#!/usr/bin/env bash
# The exit flow end to end: back key on the map -> share prompt; "שתף" -> a share request; the
# share sheet sends the app to the background and back -> a promotion; its offer launches the
# sibling, whose store page follows 500 ms later; the next back key ends the app with code 0.
# Each way out passes the grown-ups' question first (`gate pass`); a failed one opens nothing.
# Then "סגור" on the share prompt, and the upgrade offer from a version server on 127.0.0.1 (the
# check is off on a desktop unless a setting turns it on).
set -euo pipefail
bin=$1
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Nothing listens on port 9 of this machine: the start-up version check fails at once, offline.
printf '{"versionCheck": "on", "versionUrlAndroid": "http://127.0.0.1:9/v.json", "versionUrlIos": "http://127.0.0.1:9/v.json"}' >"$work/offline.json"

fail() { echo "exit_flow: $*" >&2; exit 1; }

# 1. Share, come back, promotion, take the offer, back key closes.
cat >"$work/share.txt" <<'S'
until screen 7
alert 0
frames 5
key back
frames 2
state
alert 1
frames 1
gate pass
frames 2
state
deactivate
frames 10
activate
frames 2
state
alert 1
frames 1
gate pass
frames 2
state
wait 600
state
key back
frames 2
state
S
set +e
out=$("$bin" --headless --seed 5 --data "$work/d1" --config "$work/offline.json" --script "$work/share.txt")
rc=$?
set -e
echo "$out"
[ $rc -eq 0 ] || fail "the run ended with $rc"
[ "$(echo "$out" | wc -l)" -eq 5 ] || fail "the back key after the promotion must end the run (the last state must not run)"
l1=$(echo "$out" | sed -n 1p); l2=$(echo "$out" | sed -n 2p); l3=$(echo "$out" | sed -n 3p)
l4=$(echo "$out" | sed -n 4p); l5=$(echo "$out" | sed -n 5p)
grep -q '"title":"ואהבת לרעך כמוך"' <<<"$l1" || fail "no share prompt"
grep -q '"buttons":\["סגור","שתף"\]' <<<"$l1" || fail "share prompt buttons"
grep -q '"shared":\[\]' <<<"$l1" || fail "shared before the choice"
grep -q '"alert":null' <<<"$l2" || fail "the share prompt stayed open"
grep -q '"text":"משחקי זיכרון לילדים בעברית \\n\\n"' <<<"$l2" || fail "no share request recorded"
grep -q 'App Store:\\nhttps://apps.apple.com/' <<<"$l2" || fail "no App Store link"
grep -q '\\n\\nGoogle Play:\\nhttps://play.google.com/' <<<"$l2" || fail "no Play store link"
grep -q '"title":"אותיפלא"' <<<"$l3" || fail "no promotion on coming back"
grep -q '"buttons":\["להתראות בקרוב","להורדה בחינם"\]' <<<"$l3" || fail "promotion buttons"
grep -q '"opened":\["intent:#Intent;[^"]*package=org.otipele\.[a-z]*;' <<<"$l4" || fail "the offer did not launch the sibling"
grep -q '"opened":\["intent:[^"]*","https://play.google.com/store/apps/details?id=org.otipele\.' <<<"$l5" ||
    fail "no store page 500 ms after a launch that did not take"

# 1b. A wrong answer to the grown-ups' question shares nothing; the next back key asks again.
out=$(printf 'until screen 7\nalert 0\nframes 5\nkey back\nframes 2\nalert 1\nframes 1\nstate\ngate fail\nframes 2\nstate\nkey back\nframes 2\nstate\n' |
    "$bin" --headless --data "$work/d1b" --config "$work/offline.json" --script -)
echo "$out"
[ "$(echo "$out" | wc -l)" -eq 3 ] || fail "the failed gate run did not give three states"
grep -q '"title":"שאלה להורים"' <<<"$(echo "$out" | sed -n 1p)" || fail "no grown-ups' question after \"שתף\""
grep -q '"shared":\[\]' <<<"$(echo "$out" | sed -n 1p)" || fail "shared before the gate was answered"
grep -q '"alert":null' <<<"$(echo "$out" | sed -n 2p)" || fail "the question stayed open after a wrong answer"
grep -q '"shared":\[\]' <<<"$(echo "$out" | sed -n 2p)" || fail "a wrong answer shared something"
grep -q '"opened":\[\]' <<<"$(echo "$out" | sed -n 2p)" || fail "a wrong answer opened something"
grep -q '"title":"ואהבת לרעך כמוך"' <<<"$(echo "$out" | sed -n 3p)" || fail "the share prompt did not come again"

# 2. "סגור" on the share prompt ends the app at once.
set +e
out=$(printf 'until screen 7\nalert 0\nframes 5\nkey back\nframes 2\nalert 0\nframes 2\nstate\n' |
    "$bin" --headless --data "$work/d2" --config "$work/offline.json" --script -)
rc=$?
set -e
[ $rc -eq 0 ] || fail "closing from the share prompt ended with $rc"
[ -z "$out" ] || fail "the run went on after closing: $out"

# 3. The upgrade offer from a local version server; "הורד" ends the app.
if command -v python3 >/dev/null; then
    mkdir -p "$work/www"
    printf '"9.9.9"' >"$work/www/v.json"
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    (cd "$work/www" && exec python3 -m http.server --bind 127.0.0.1 "$port" >/dev/null 2>&1) &
    server_pid=$!
    for _ in $(seq 50); do
        python3 -c "import socket; socket.create_connection(('127.0.0.1',$port),0.2)" 2>/dev/null && break
        sleep 0.1
    done
    printf '{"versionCheck": "on", "versionUrlAndroid": "http://127.0.0.1:%s/v.json"}' "$port" >"$work/upgrade.json"
    # The answer comes in real time: the driver waits a moment before the frames that take it in.
    set +e
    out=$( { printf 'until screen 7\nalert 0\nframes 5\n'; sleep 1.5; printf 'frames 5\nstate\nalert 1\nframes 1\ngate pass\nframes 2\nstate\n'; } |
        "$bin" --headless --data "$work/d3" --config "$work/upgrade.json" --script -)
    rc=$?
    set -e
    echo "$out"
    [ $rc -eq 0 ] || fail "the upgrade run ended with $rc"
    [ "$(echo "$out" | wc -l)" -eq 1 ] || fail "\"הורד\" must end the run"
    grep -q '"title":"גרסה חדשה!"' <<<"$out" || fail "no upgrade offer"
    grep -q '"buttons":\["לא, תודה","הורד"\]' <<<"$out" || fail "upgrade buttons"
else
    echo "exit_flow: no python3, upgrade offer end to end skipped"
fi
echo "exit_flow: ok"
