#!/usr/bin/env bash
# Installs what the two build presets need, and only what is missing.
# Safe to run again: a second run installs nothing and says so.
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# Debian packages the build, the tests, the demo and the benchmarks use.
packages=(
  cmake make g++ g++-multilib
  g++-mingw-w64-i686 wine wine32:i386
  clang lld clang-format
  googletest libsimpleini-dev libtomlplusplus-dev
  libbenchmark-dev:i386 libc6-dbg:i386 valgrind
  zip unzip
)

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: adding the i386 architecture"
  $SUDO dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: everything needed is installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ $need_update -eq 1 ] || [ ! -f /var/lib/apt/periodic/stillmark-updated ]; then
  $SUDO apt-get update -q
fi
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
