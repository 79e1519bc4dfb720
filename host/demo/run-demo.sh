#!/bin/sh
# Runs the demo: seeds the demo store in a fresh folder with the PDM peer's
# admin personality (which also writes the matching schema file there), links
# the peer as the SOAP client and file-transfer program, and runs
# host/demo/demo.kdn through the host from that folder.
#
#   host/demo/run-demo.sh BUILD_DIR [FOLDER]
#
# BUILD_DIR holds the built programs (bin/kdn-host, bin/KDNPdmPeer); FOLDER
# must not exist yet (default: a new temporary folder). The host's exit code
# is the script's.
set -eu

usage() {
  echo "usage: $0 BUILD_DIR [FOLDER]" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
for program in kdn-host KDNPdmPeer; do
  if [ ! -x "$build/bin/$program" ]; then
    echo "$0: $build/bin/$program is not built" >&2
    exit 2
  fi
done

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

echo "demo folder: $folder"
cd "$folder"
exec "$build/bin/kdn-host" "$here/demo.kdn"
