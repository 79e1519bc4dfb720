#!/bin/sh
# Runs the demo: seeds the demo store in a fresh folder with the PDM peer's
# admin personality (which also writes the matching schema file there), links
# the peer as the SOAP client and file-transfer program, and runs
# host/demo/demo.kdn through the host from that folder. While the script's
# session serves (its "serve" line), the listener runs beside it and the demo's
# WebSocket client hands it a structure to load, and once from a web page the
# listener does not allow.
#
#   host/demo/run-demo.sh BUILD_DIR [FOLDER]
#
# BUILD_DIR holds the built programs (bin/kdn-host, bin/KDNPdmPeer,
# bin/KDNListenerService, bin/KDNSender, bin/CATSTART); FOLDER must not exist
# yet (default: a new temporary folder). KDN_DEMO_PORT names the listener's
# port (default: one drawn from 20000-39999 for this run). The exit code is
# the host's, or 1 when the program outside the session was not answered as
# the demo expects. KDN_DEMO_VERBOSE=1 runs the host with --verbose: the
# session's internals too (commands, dialog and widget names, events, trace).
set -eu

usage() {
  echo "usage: $0 BUILD_DIR [FOLDER]" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
for program in kdn-host KDNPdmPeer KDNListenerService KDNSender CATSTART; do
  if [ ! -x "$build/bin/$program" ]; then
    echo "$0: $build/bin/$program is not built" >&2
    exit 2
  fi
done
python=/usr/bin/python3
if ! "$python" -c 'import websockets' 2>/dev/null; then
  echo "$0: the demo's client needs Debian's python3-websockets (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

if [ $# -eq 2 ]; then
  if [ -e "$2" ]; then
    echo "$0: $2 exists already: name a new folder" >&2
    exit 2
  fi
  mkdir -m 700 -p "$2"
  folder=$(cd "$2" && pwd)
else
  folder=$(mktemp -d "${TMPDIR:-/tmp}/kdn-demo-XXXXXX")
fi

# The two programs the schema names through the environment.
mkdir -m 700 "$folder/bin"
ln -s "$build/bin/KDNPdmPeer" "$folder/bin/KdnArasSoapClient.exe"
ln -s "$build/bin/KDNPdmPeer" "$folder/bin/KdnArasFileClient.exe"

# The store, its vault and the schema file (exchange folder "xmap" beside it).
"$build/bin/KDNPdmPeer" admin "sqlite:$folder/peer.db" seed "$source_dir/KDNPdmPeer/fixtures/demo.xml"
[ -d "$folder/xmap" ] || mkdir -m 700 "$folder/xmap"

export KDN_TEST_SOAP_CLIENT="$folder/bin/KdnArasSoapClient.exe"
export KDN_TEST_FILE_CLIENT="$folder/bin/KdnArasFileClient.exe"
# The demo user's password (a test password of the demo fixture), in a file
# only its owner can read, which the script's login dialog reads.
(umask 077 && printf '%s\n' "${KDN_DEMO_PASSWORD:-demo-Passw0rd}" > "$folder/demo-password.txt")

# The road from outside: the backbone bus the serving session declares its
# receiver on, the listener's folder for the structure it is handed, the
# launcher it starts (the stand-in of CATIA's CATSTART, which runs the
# sender into the session) and the listener's configuration.
export KDN_BACKBONE_BUS="$folder/bus"
export KDN_LISTENER_KDNXMAP="$folder/listener"
mkdir -m 700 "$KDN_LISTENER_KDNXMAP"
mkdir -m 700 -p "$folder/catia/win_b64/code/bin"
ln -s "$build/bin/CATSTART" "$folder/catia/win_b64/code/bin/CATSTART"
printf 'CATIA environment of the demo\n' > "$folder/catia/demo.env"
port=${KDN_DEMO_PORT:-$((20000 + $$ % 20000))}
cat > "$folder/KdnListenerService.cfg" <<EOF
# The demo's listener: the session on this machine, browser pages from the
# demo's PDM web client only.
LOG_LEVEL = INFO
LOG_DIR = $folder
PORT = $port
CATIA_DIR = $folder/catia
CATIA_ENV_FILE = $folder/catia/demo.env
KDN_XMAP = $KDN_LISTENER_KDNXMAP
ALLOWED_ORIGINS = http://pdm.demo.example
EOF
export KDN_LISTENER_CONFIG_FILE="$folder/KdnListenerService.cfg"
# The structure document the program outside hands over: the wheel assembly.
printf '<structure key="DEMO-P120" mode="AsSaved"/>\n' > "$folder/wheel-structure.xml"

echo "demo folder: $folder"
cd "$folder"
output="$folder/demo-output.txt"
: > "$output"
verbose=""
if [ "${KDN_DEMO_VERBOSE:-0}" = 1 ]; then verbose=--verbose; fi
"$build/bin/kdn-host" $verbose "$here/demo.kdn" > "$output" 2>&1 &
host=$!
# What the host prints, shown as it comes (to its end, once the host ended).
tail --pid="$host" -n +1 -f "$output" &
shown=$!
listener=""
finish() {
  [ -z "$listener" ] || kill "$listener" 2>/dev/null || true
  kill "$host" 2>/dev/null || true
  kill "$shown" 2>/dev/null || true
}
trap finish INT TERM

# Waits (up to $2 tenths of a second) for the text $1 in the file $3; false
# when the program $4 ended before.
wait_for() {
  i=0
  while [ "$i" -lt "$2" ]; do
    grep -q "$1" "$3" 2>/dev/null && return 0
    kill -0 "$4" 2>/dev/null || return 1
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

outside=0
if wait_for '^  serving: ' 1200 "$output" "$host"; then
  "$build/bin/KDNListenerService" > "$folder/listener-console.txt" 2>&1 &
  listener=$!
  if wait_for 'Listening on 127.0.0.1' 100 "$folder/listener-console.txt" "$listener"; then
    uri="ws://127.0.0.1:$port/"
    # A web page the listener does not allow is refused before anything is
    # handed over.
    code=0
    "$python" "$here/kdn_demo_client.py" "$uri" KDNToCatiaCmd "$folder/wheel-structure.xml" \
      http://elsewhere.example || code=$?
    [ "$code" -eq 3 ] || outside=1
    # A program on this machine hands the session the wheel's structure.
    code=0
    "$python" "$here/kdn_demo_client.py" "$uri" KDNToCatiaCmd "$folder/wheel-structure.xml" || code=$?
    [ "$code" -eq 0 ] || outside=1
  else
    echo "client: the listener did not start:" && cat "$folder/listener-console.txt"
    outside=1
  fi
  kill "$listener" 2>/dev/null || true
  wait "$listener" || true
  listener=""
  # The session served: the script goes on.
  kill -TERM "$host" 2>/dev/null || true
fi
status=0
wait "$host" || status=$?
wait "$shown" 2>/dev/null || true
if [ "$outside" -ne 0 ]; then
  echo "run-demo.sh: the program outside the session was not answered as the demo expects"
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
