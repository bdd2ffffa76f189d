#!/usr/bin/env bash
# plugin/ is the top room of the plug-in: the exports, the module's own state,
# start-up and shut-down. The rooms below it (host/, log/, settings/, scripts/,
# idle/, platform/) never include a file of plugin/; what the host hands over
# is kept in host/host_handovers.h. This check fails with every include of
# plugin/ from those rooms that the list below does not name, and with every
# name on the list that no longer includes it.
#
#   cmake/room_includes.sh [ROOT]   checks the tree at ROOT (default: this
#                                   repository); the linux32 preset's ctest entry
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
rooms=(host log settings scripts idle platform)

# Known exceptions, as FILE:INCLUDE: none. Add one only with the reason beside it.
allowed=()

cd "$root"
found=$(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*plugin/[^">]*' \
  "${rooms[@]}" 2>/dev/null |
  sed -E 's|^([^:]*):([0-9]*):.*["<](\.\./)*(plugin/.*)$|\1:\4 \2|' | sort || true)

status=0
while read -r entry line; do
  [ -n "$entry" ] || continue
  listed=0
  for exception in "${allowed[@]}"; do
    [ "$entry" = "$exception" ] && listed=1
  done
  if [ $listed -eq 0 ]; then
    echo "room includes: ${entry%%:*}:$line includes ${entry#*:}, but ${rooms[*]} include nothing of plugin/"
    status=1
  fi
done <<<"$found"

for exception in "${allowed[@]}"; do
  if ! grep -q "^$exception " <<<"$found"; then
    echo "room includes: ${exception%%:*} no longer includes ${exception#*:}; remove it from the known exceptions in $0"
    status=1
  fi
done

if [ $status -eq 0 ]; then
  echo "room includes: ${rooms[*]} include nothing of plugin/ (known exceptions: ${#allowed[@]})"
fi
exit $status
