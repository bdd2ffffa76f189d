#!/usr/bin/env bash
# Installs what the two build presets need, and only what is missing.
# Safe to run again: a second run installs nothing and says so.
# Works as root, and through sudo for anyone else.
set -euo pipefail

# Debian packages the build, the tests, the demo, the benchmarks and the fuzz
# targets use. libclang-rt-dev (clang's compiler runtimes, of clang's own
# version) holds the i386 libFuzzer, AddressSanitizer and UBSan libraries as
# well, even in the amd64 package. chromium renders the page of
# `stillmark-host --summary --html` headless in a test.
packages=(
  cmake make g++ g++-multilib
  g++-mingw-w64-i686 wine wine32:i386
  clang libclang-rt-dev lld clang-format
  googletest libsimpleini-dev libtomlplusplus-dev
  libbenchmark-dev:i386 libc6-dbg:i386 valgrind strace
  zip unzip chromium
)

if ! command -v dpkg >/dev/null || ! command -v apt-get >/dev/null; then
  echo "setup: this needs a Debian system (dpkg and apt-get); install by hand: ${packages[*]}" >&2
  exit 1
fi

# Root runs the package tools itself; anyone else through sudo, asked for only
# when something is missing.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "setup: not root and no sudo; cannot run: $*" >&2
    exit 1
  fi
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

add_i386=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then add_i386=1; fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ $add_i386 -eq 0 ] && [ ${#missing[@]} -eq 0 ]; then
  echo "setup: everything needed is installed"
  exit 0
fi

if [ $add_i386 -eq 1 ]; then
  echo "setup: adding the i386 architecture"
  as_root dpkg --add-architecture i386
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  # Always refresh the package lists first: they may be missing or old.
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
echo "setup: done"
