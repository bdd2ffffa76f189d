#!/usr/bin/env bash
# The operator's package: dist/stillmark-<version>.zip, which unpacks into one
# folder stillmark-<version>/ holding stillmark.dll (the product, never the
# test build), the commented sample stillmark.ini and GUIDE.txt.
#
#   cmake/dist.sh                         builds the win32 preset, packages its
#                                         stillmark.dll into dist/ and checks it
#   cmake/dist.sh --package DLL OUTDIR    packages DLL into OUTDIR and checks it
#                                         (the win32 preset's ctest entry)
#   cmake/dist.sh --check ZIP DLL         checks a package against DLL
#
# The version is the project's VERSION in the top CMakeLists.txt. The text
# files get CR LF line ends, as Windows editors expect. The packaged DLL has no
# debug sections; its symbols go beside the zip, as stillmark-<version>.dll.debug,
# which the DLL names in its debug link (a debugger finds it beside the DLL).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sources="$root/cmake/dist"
version=$(sed -n 's/^project(stillmark VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
if [ -z "$version" ]; then
  echo "dist: no project VERSION in $root/CMakeLists.txt" >&2
  exit 1
fi
folder="stillmark-$version"
ini_keys=(wait_time score_threshold pm_afk_marked_player no_pointscheck_dead_pp
          no_pointscheck_dead_ref pm_marked_player_string)

objcopy=i686-w64-mingw32-objcopy
objdump=i686-w64-mingw32-objdump
symbols_name="$folder.dll.debug"

fail() {
  echo "dist: $*" >&2
  exit 1
}

# One scratch folder for staging and unpacking, removed however the script ends.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The 16-bit or 32-bit little-endian number at a byte offset of a file.
read_le() {
  od -An -t "u$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '
}

# A 32-bit i386 Windows DLL that is not the test build of the module.
check_dll() {
  local dll=$1
  [ "$(head -c 2 "$dll")" = "MZ" ] || fail "$dll is no Windows program"
  local pe
  pe=$(read_le "$dll" 60 4)
  [ "$(od -An -c -j "$pe" -N 4 "$dll" | tr -d ' ')" = 'PE\0\0' ] || fail "$dll has no PE header"
  [ "$(read_le "$dll" $((pe + 4)) 2)" = "332" ] || fail "$dll is not built for i386"
  (( $(read_le "$dll" $((pe + 22)) 2) & 0x2000 )) || fail "$dll is not a DLL"
  if grep -q "Stillmark_Internals" "$dll"; then
    fail "$dll is the test build (it exports Stillmark_Internals), not the product"
  fi
}

# The shipped form of the DLL: no debug sections, a version resource that names
# the product and this version, and only the system's own DLLs imported.
check_shipped_dll() {
  local dll=$1 sections imports strings
  sections=$("$objdump" -h "$dll" | awk '$1 ~ /^[0-9]+$/ { print $2 }')
  if printf '%s\n' "$sections" | grep -q '^\.debug'; then
    fail "$dll still has debug sections: $(printf '%s\n' "$sections" | grep '^\.debug' | tr '\n' ' ')"
  fi
  printf '%s\n' "$sections" | grep -qx '\.rsrc' || fail "$dll has no resource section"
  strings=$(strings -el "$dll")
  for value in ProductName Stillmark FileVersion "$version" FileDescription; do
    printf '%s\n' "$strings" | grep -qx -- "$value" || fail "$dll: the version resource lacks \"$value\""
  done
  imports=$("$objdump" -p "$dll" | sed -n 's/^\s*DLL Name: //p' | LC_ALL=C sort | tr '\n' ' ')
  [ "$imports" = "KERNEL32.dll USER32.dll msvcrt.dll " ] || fail "$dll imports $imports"
}

# The DLL as it ships (in) and its symbols (out): debug sections moved out,
# the shipped file naming the symbols file in its debug link.
strip_dll() {
  local dll=$1 shipped=$2 symbols=$3 pe stamp
  # objcopy stamps its PE output with the time it runs unless SOURCE_DATE_EPOCH
  # says otherwise: with the DLL's own link time both outputs are the same for
  # the same DLL, in whichever second they are made (the check makes them again).
  pe=$(read_le "$dll" 60 4)
  stamp=$(read_le "$dll" $((pe + 8)) 4)
  SOURCE_DATE_EPOCH=$stamp "$objcopy" --only-keep-debug "$dll" "$symbols"
  SOURCE_DATE_EPOCH=$stamp "$objcopy" --strip-debug --add-gnu-debuglink="$symbols" "$dll" "$shipped"
}

# The sample settings: [General] with each of the six keys exactly once, one
# map section after it, only comments, sections and key=value lines, CR LF ends.
check_ini() {
  local ini=$1 text
  text=$(tr -d '\r' <"$ini")
  [ "$(grep -c $'\r$' "$ini")" = "$(wc -l <"$ini")" ] || fail "stillmark.ini: not every line ends in CR LF"
  local general
  general=$(printf '%s\n' "$text" | awk '/^\[/ { in_general = ($0 == "[General]") } in_general')
  for key in "${ini_keys[@]}"; do
    [ "$(printf '%s\n' "$general" | grep -c "^$key=")" = 1 ] ||
      fail "stillmark.ini: [General] must set $key exactly once"
  done
  [ "$(printf '%s\n' "$text" | grep -c '^\[')" = 2 ] || fail "stillmark.ini: want [General] and one map section"
  [ "$(printf '%s\n' "$text" | grep -m1 '^\[')" = "[General]" ] || fail "stillmark.ini: [General] must come first"
  local stray
  stray=$(printf '%s\n' "$text" | grep -Ev '^(;.*|\[[A-Za-z][A-Za-z0-9_]*\]|[a-z_]+=.*|)$' || true)
  [ -z "$stray" ] || fail "stillmark.ini: lines the server may not read: $stray"
}

# The guide names every key, the files the plug-in touches and where the host
# addresses are kept.
check_guide() {
  local guide=$1
  for word in "${ini_keys[@]}" tarlog_M-D-YYYY.txt TEMPstillmark.ini host/address_book.h ppage; do
    grep -q -- "$word" "$guide" || fail "GUIDE.txt does not mention $word"
  done
}

# zip is checked against dll, the DLL as the build made it.
check_package() {
  local zip=$1 dll
  dll=$(realpath "$2")
  local expected listed
  expected=$(printf '%s\n' "$folder/" "$folder/GUIDE.txt" "$folder/stillmark.dll" \
    "$folder/stillmark.ini")
  listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
  if [ "$listed" != "$expected" ]; then
    echo "dist: $zip holds:" >&2
    echo "$listed" >&2
    fail "expected exactly: $(echo $expected)"
  fi
  local unpacked="$scratch/unpacked"
  rm -rf "$unpacked"
  unzip -q "$zip" -d "$unpacked"
  local shipped="$scratch/shipped"
  rm -rf "$shipped"
  mkdir -p "$shipped"
  (cd "$shipped" && strip_dll "$dll" stillmark.dll "$symbols_name")
  cmp -s "$unpacked/$folder/stillmark.dll" "$shipped/stillmark.dll" ||
    fail "the packaged stillmark.dll is not $dll as shipped"
  check_dll "$unpacked/$folder/stillmark.dll"
  check_shipped_dll "$unpacked/$folder/stillmark.dll"
  check_ini "$unpacked/$folder/stillmark.ini"
  check_guide "$unpacked/$folder/GUIDE.txt"
  echo "dist: $zip checked: $(unzip -Z1 "$zip" | wc -l) entries, all as expected"
}

# Copies the text files with the version filled in and CR LF line ends.
copy_text() {
  sed -e "s/@VERSION@/$version/g" -e 's/\r$//' -e 's/$/\r/' "$1" >"$2"
}

make_package() {
  local dll=$1 outdir=$2
  [ -f "$dll" ] || fail "no DLL at $dll"
  dll=$(realpath "$dll")
  check_dll "$dll"
  mkdir -p "$outdir"
  outdir=$(cd "$outdir" && pwd)
  local zip="$outdir/$folder.zip" stage="$scratch/stage"
  rm -rf "$stage"
  mkdir -p "$stage/$folder"
  # The debug link names the symbols file by its name alone.
  (cd "$stage/$folder" && strip_dll "$dll" stillmark.dll "$symbols_name")
  mv "$stage/$folder/$symbols_name" "$outdir/$symbols_name"
  copy_text "$sources/stillmark.ini" "$stage/$folder/stillmark.ini"
  copy_text "$sources/GUIDE.txt" "$stage/$folder/GUIDE.txt"
  # zip adds to an existing archive; start from none.
  rm -f "$zip"
  (cd "$stage" && zip -q -X -r "$zip" "$folder")
  check_package "$zip" "$dll"
  echo "dist: made $zip ($(stat -c %s "$stage/$folder/stillmark.dll") bytes of DLL) and its symbols $outdir/$symbols_name"
}

case "${1:-}" in
  "")
    (cd "$root" && cmake --preset win32 >/dev/null &&
      cmake --build --preset win32 --target stillmark -- --no-print-directory)
    make_package "$root/build/win32/bin/stillmark.dll" "$root/dist"
    ;;
  --package)
    [ $# -eq 3 ] || fail "usage: $0 --package DLL OUTDIR"
    make_package "$2" "$3"
    ;;
  --check)
    [ $# -eq 3 ] || fail "usage: $0 --check ZIP DLL"
    check_package "$2" "$3"
    ;;
  *)
    fail "usage: $0 [--package DLL OUTDIR | --check ZIP DLL]"
    ;;
esac
