#!/usr/bin/env bash
# Runs every test program of a build as a developer runs one: alone, without
# CTest, from a folder outside the build, with no KDN_* or GTEST_* variable,
# no CATUserSettingPath or CATReferenceSettingPath, and a home that holds
# options a user once saved. Each program must set up its own user and find
# the folders it reads by itself. Sharded programs run in full. The home is
# checked to be left as it was.
# Usage: scripts/run-tests-alone.sh [-j JOBS] [BUILD_DIR] [PROGRAM...]
#   BUILD_DIR defaults to build/test; PROGRAM names programs of BUILD_DIR/bin
#   (default: every *Tests program). Logs go to BUILD_DIR/alone/<program>.log.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=1
case "${1:-}" in
  -j) jobs=$2; shift 2 ;;
  -j*) jobs=${1#-j}; shift ;;
esac
build=$(cd "${1:-$top/build/test}" && pwd) || exit 2
[ $# -gt 0 ] && shift
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for p in "$build"/bin/*Tests; do [ -x "$p" ] && programs+=("$(basename "$p")"); done
fi
if [ ${#programs[@]} -eq 0 ]; then
  echo "no test programs in $build/bin" >&2
  exit 2
fi

logs="$build/alone"
rm -rf "$logs"
mkdir -p "$logs"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kdn-alone.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The machine's user: options saved in the default settings folder of $HOME.
home="$scratch/home"
mkdir -p "$home/.config/KDNConnector/settings" "$scratch/work"
printf 'KDNSettingRepository 1\nint\tUseHideShow\t1\nint\tUseShowRelations\t1\n' \
  >"$home/.config/KDNConnector/settings/KDNOptions.settings"
snapshot() { (cd "$home" && find . -printf '%p %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(snapshot)

# Everything of the caller's environment that a test run could lean on.
unset_names=(CATUserSettingPath CATReferenceSettingPath)
while IFS='=' read -r name _; do
  case "$name" in KDN_* | GTEST_*) unset_names+=("$name") ;; esac
done < <(env)
unset_args=()
for n in "${unset_names[@]}"; do unset_args+=(-u "$n"); done

run_one() {
  local program=$1
  local start=$SECONDS
  (cd "$scratch/work" &&
    env "${unset_args[@]}" HOME="$home" \
      ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}" \
      UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
      "$build/bin/$program") >"$logs/$program.log" 2>&1
  local rc=$?
  local summary="" word count
  for word in PASSED SKIPPED FAILED; do
    count=$(grep -oE "^\[  $word +\] [0-9]+ tests?[,.]" "$logs/$program.log" | grep -oE '[0-9]+' | tail -1)
    [ -n "$count" ] && summary+="$count ${word,,} "
  done
  if [ $rc -eq 0 ]; then
    printf '%-36s passed          %5ds  %s\n' "$program" $((SECONDS - start)) "$summary"
  else
    printf '%-36s FAILED (exit %d) %5ds  %s\n' "$program" $rc $((SECONDS - start)) "$summary"
  fi
}
export -f run_one
export build scratch home logs
export unset_args_joined="${unset_args[*]}"

results="$scratch/results"
printf '%s\n' "${programs[@]}" |
  xargs -P "$jobs" -I{} bash -c 'unset_args=($unset_args_joined); run_one "$@"' _ {} | tee "$results"

status=0
if grep -q FAILED "$results"; then
  echo "failed: $(grep FAILED "$results" | awk '{print $1}' | tr '\n' ' ')(logs in $logs)"
  status=1
fi
if [ "$before" != "$(snapshot)" ]; then
  echo "the user's home was changed:"
  diff <(echo "$before") <(snapshot)
  status=1
fi
[ $status -eq 0 ] && echo "all ${#programs[@]} programs passed run alone"
exit $status
