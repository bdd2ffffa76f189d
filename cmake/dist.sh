#!/usr/bin/env bash
# The operator's package: dist/stillmark-<version>.zip, which unpacks into one
# folder stillmark-<version>/ holding stillmark.dll (the product, never the
# test build), the commented sample stillmark.ini, the commented
# stillmark_addresses.ini template (no row active), GUIDE.txt, and rehearsal/:
# the stand-in server stillmark-host.exe with its extension library vorn.dll,
# three sample scenarios, the moved layout's stillmark_addresses.ini that one
# of them plays with, and the rehearsal notes SCENARIOS.txt, to rehearse the
# plug-in on the server machine itself.
#
#   cmake/dist.sh                         builds the win32 preset, packages its
#                                         programs into dist/ and checks them
#   cmake/dist.sh --package BIN OUTDIR    packages the stillmark.dll,
#                                         stillmark-host.exe and vorn.dll of the
#                                         folder BIN into OUTDIR and checks them
#                                         (the win32 preset's ctest entry)
#   cmake/dist.sh --check ZIP BIN         checks a package against BIN
#   cmake/dist.sh --rehearse OUTDIR       unpacks OUTDIR's package into
#                                         OUTDIR/unpacked and runs the packaged
#                                         stillmark-host.exe there under wine,
#                                         against the packaged stillmark.dll
#                                         (the win32 preset's ctest entry;
#                                         OUTDIR inside the build tree, whose
#                                         wine prefix the runs use)
#
# The version is the project's VERSION in the top CMakeLists.txt. The text
# files get CR LF line ends, as Windows editors expect. The packaged DLL has no
# debug sections; its symbols go beside the zip, as stillmark-<version>.dll.debug,
# which the DLL names in its debug link (a debugger finds it beside the DLL).
# The rehearsal programs ship without debug sections and without symbols.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sources="$root/cmake/dist"
version=$(sed -n 's/^project(stillmark VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
if [ -z "$version" ]; then
  echo "dist: no project VERSION in $root/CMakeLists.txt" >&2
  exit 1
fi
folder="stillmark-$version"
# The keys of stillmark.ini: the names of the plug-in's key table
# (settings/settings_table.h), as the compiler's preprocessor expands its rows.
ini_keys=($(printf '%s\n' '#include "settings/settings_table.h"' \
  '#define STILLMARK_KEY_NAME(name, ...) @key name' 'STILLMARK_SETTINGS_KEYS(STILLMARK_KEY_NAME)' |
  i686-w64-mingw32-g++ -std=c++20 -E -P -x c++ -I "$root" - | grep -o '@key [a-z_]*' | cut -c6-))
[ ${#ini_keys[@]} -gt 0 ] || { echo "dist: no keys in $root/settings/settings_table.h" >&2; exit 1; }
# The sample scenarios of rehearsal/, from scenarios/, and the address file
# the moved layout's scenario plays with.
scenarios=(demo.toml rehearsal.toml moved_layout.toml)
rehearsal_addresses=stillmark_addresses.ini
# Every entry of the zip.
entries=("$folder/" "$folder/GUIDE.txt" "$folder/rehearsal/" "$folder/rehearsal/SCENARIOS.txt"
         "$folder/rehearsal/demo.toml" "$folder/rehearsal/rehearsal.toml"
         "$folder/rehearsal/moved_layout.toml" "$folder/rehearsal/$rehearsal_addresses"
         "$folder/rehearsal/stillmark-host.exe" "$folder/rehearsal/vorn.dll"
         "$folder/stillmark.dll" "$folder/stillmark.ini" "$folder/stillmark_addresses.ini")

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

# A 32-bit i386 Windows program: a DLL (dll) or an executable (exe).
check_windows_program() {
  local file=$1 kind=$2
  [ "$(head -c 2 "$file")" = "MZ" ] || fail "$file is no Windows program"
  local pe
  pe=$(read_le "$file" 60 4)
  [ "$(od -An -c -j "$pe" -N 4 "$file" | tr -d ' ')" = 'PE\0\0' ] || fail "$file has no PE header"
  [ "$(read_le "$file" $((pe + 4)) 2)" = "332" ] || fail "$file is not built for i386"
  local is_dll=0
  (( $(read_le "$file" $((pe + 22)) 2) & 0x2000 )) && is_dll=1
  if [ "$kind" = dll ]; then
    [ $is_dll = 1 ] || fail "$file is not a DLL"
  else
    [ $is_dll = 0 ] || fail "$file is a DLL, not a program"
  fi
}

# A 32-bit i386 Windows DLL that is not the test build of the module.
check_dll() {
  local dll=$1
  check_windows_program "$dll" dll
  if grep -q "Stillmark_Internals" "$dll"; then
    fail "$dll is the test build (it exports Stillmark_Internals), not the product"
  fi
}

# The DLLs a program imports, sorted, one line: only Windows' own may be among
# them, so that nothing needs to lie beside it.
imports_of() {
  "$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p' | LC_ALL=C sort | tr '\n' ' '
}

# The stand-in server and its extension library: i386 Windows programs without
# debug sections that import only KERNEL32.dll and msvcrt.dll (the stand-in
# loads vorn.dll itself, from its own folder).
check_rehearsal_programs() {
  local folder=$1 file
  check_windows_program "$folder/stillmark-host.exe" exe
  check_windows_program "$folder/vorn.dll" dll
  for file in "$folder/stillmark-host.exe" "$folder/vorn.dll"; do
    if "$objdump" -h "$file" | awk '$1 ~ /^[0-9]+$/ { print $2 }' | grep -q '^\.debug'; then
      fail "$file still has debug sections"
    fi
    [ "$(imports_of "$file")" = "KERNEL32.dll msvcrt.dll " ] || fail "$file imports $(imports_of "$file")"
  done
  grep -q "Vorn_State" "$folder/vorn.dll" || fail "$folder/vorn.dll is not the stand-in's vorn.dll"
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
  imports=$(imports_of "$dll")
  [ "$imports" = "KERNEL32.dll USER32.dll msvcrt.dll " ] || fail "$dll imports $imports"
}

# The link time a Windows program's header carries. objcopy stamps what it
# writes with the time it runs unless SOURCE_DATE_EPOCH says otherwise: given
# this, a shipped file keeps its link time and the same input always gives the
# same bytes.
link_time() {
  read_le "$1" $(($(read_le "$1" 60 4) + 8)) 4
}

# The DLL as it ships (in) and its symbols (out): debug sections moved out,
# the shipped file naming the symbols file in its debug link.
strip_dll() {
  local dll=$1 shipped=$2 symbols=$3 stamp
  stamp=$(link_time "$dll")
  SOURCE_DATE_EPOCH=$stamp "$objcopy" --only-keep-debug "$dll" "$symbols"
  SOURCE_DATE_EPOCH=$stamp "$objcopy" --strip-debug --add-gnu-debuglink="$symbols" "$dll" "$shipped"
}

# The sample settings: [General] with each of the keys exactly once, one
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

# The address file template: comments and blank lines only, CR LF ends.
check_addresses_template() {
  local file=$1 active
  active=$(tr -d '\r' <"$file" | grep -Ev '^(;.*|)$' || true)
  [ -z "$active" ] || fail "stillmark_addresses.ini: the template has active lines: $active"
  check_crlf "$file"
}

# The guide names every key, the files the plug-in touches, where the host
# addresses are kept, and the rehearsal's files and commands.
check_guide() {
  local guide=$1
  for word in "${ini_keys[@]}" tarlog_M-D-YYYY.txt TEMPstillmark.ini host/address_book.h ppage \
    stillmark_addresses.ini "--check-addresses C:\\server\\stillmark_addresses.ini --host-exe C:\\server\\server.exe" \
    "Rehearsing on the server machine" 'rehearsal\stillmark-host.exe' 'rehearsal\vorn.dll' \
    SCENARIOS.txt "${scenarios[@]}" "stillmark-host.exe --check-ini" "stillmark-host.exe --check demo.toml" \
    "--ini C:\\server\\stillmark.ini"; do
    grep -qF -- "$word" "$guide" || fail "GUIDE.txt does not mention $word"
  done
}

# The rehearsal notes: the shipped scenarios and no other, Windows command
# lines for the rehearsal, the address file and the summary of a day, and no
# path of the sources.
check_rehearsal_notes() {
  local notes=$1 word scenario
  for word in "${scenarios[@]}" "stillmark-host.exe --check demo.toml" \
    "stillmark-host.exe --check-ini C:\\server\\stillmark.ini" "--ini C:\\server\\stillmark.ini" \
    "stillmark-host.exe --check-addresses" stillmark_addresses.ini "stillmark-host.exe --summary" \
    "cd C:\\stillmark-$version\\rehearsal"; do
    grep -qF -- "$word" "$notes" || fail "SCENARIOS.txt does not mention $word"
  done
  for scenario in "$root"/scenarios/*.toml; do
    scenario=$(basename "$scenario")
    [[ " ${scenarios[*]} " == *" $scenario "* ]] && continue
    if grep -qF -- "$scenario" "$notes"; then fail "SCENARIOS.txt names $scenario, which is not shipped"; fi
  done
  for word in README scenarios/ ../ @VERSION@; do
    if grep -qF -- "$word" "$notes"; then fail "SCENARIOS.txt holds $word"; fi
  done
}

# A text file of the package: CR LF line ends throughout.
check_crlf() {
  local file=$1
  [ -s "$file" ] || fail "$file is empty"
  [ "$(grep -c $'\r$' "$file")" = "$(wc -l <"$file")" ] || fail "$file: not every line ends in CR LF"
}

# zip is checked against bin, the folder of the programs as the build made them.
check_package() {
  local zip=$1 bin dll
  bin=$(realpath "$2")
  dll="$bin/stillmark.dll"
  local expected listed
  expected=$(printf '%s\n' "${entries[@]}" | LC_ALL=C sort)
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
  check_addresses_template "$unpacked/$folder/stillmark_addresses.ini"
  check_guide "$unpacked/$folder/GUIDE.txt"
  check_crlf "$unpacked/$folder/GUIDE.txt"
  local rehearsal="$unpacked/$folder/rehearsal" name
  check_rehearsal_programs "$rehearsal"
  strip_program "$bin/stillmark-host.exe" "$shipped/stillmark-host.exe"
  strip_program "$bin/vorn.dll" "$shipped/vorn.dll"
  for name in stillmark-host.exe vorn.dll; do
    cmp -s "$rehearsal/$name" "$shipped/$name" || fail "the packaged $name is not $bin/$name as shipped"
  done
  for name in "${scenarios[@]}" "$rehearsal_addresses" SCENARIOS.txt; do
    check_crlf "$rehearsal/$name"
  done
  for name in "${scenarios[@]}" "$rehearsal_addresses"; do
    cmp -s <(tr -d '\r' <"$rehearsal/$name") "$root/scenarios/$name" ||
      fail "the packaged $name is not scenarios/$name"
  done
  check_rehearsal_notes "$rehearsal/SCENARIOS.txt"
  echo "dist: $zip checked: $(unzip -Z1 "$zip" | wc -l) entries, all as expected"
}

# Copies the text files with the version filled in and CR LF line ends.
copy_text() {
  sed -e "s/@VERSION@/$version/g" -e 's/\r$//' -e 's/$/\r/' "$1" >"$2"
}

# A rehearsal program as it ships: no debug sections.
strip_program() {
  SOURCE_DATE_EPOCH=$(link_time "$1") "$objcopy" --strip-debug "$1" "$2"
}

# The rehearsal notes for operators (cmake/dist/SCENARIOS.txt), with the
# version filled in and CR LF line ends.
copy_scenario_guide() {
  copy_text "$sources/SCENARIOS.txt" "$1"
}

make_package() {
  local bin=$1 outdir=$2 dll
  [ -d "$bin" ] || fail "no folder $bin"
  bin=$(realpath "$bin")
  dll="$bin/stillmark.dll"
  local name
  for name in stillmark.dll stillmark-host.exe vorn.dll; do
    [ -f "$bin/$name" ] || fail "no $name in $bin"
  done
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
  copy_text "$sources/stillmark_addresses.ini" "$stage/$folder/stillmark_addresses.ini"
  copy_text "$sources/GUIDE.txt" "$stage/$folder/GUIDE.txt"
  local rehearsal="$stage/$folder/rehearsal"
  mkdir -p "$rehearsal"
  strip_program "$bin/stillmark-host.exe" "$rehearsal/stillmark-host.exe"
  strip_program "$bin/vorn.dll" "$rehearsal/vorn.dll"
  for name in "${scenarios[@]}" "$rehearsal_addresses"; do
    copy_text "$root/scenarios/$name" "$rehearsal/$name"
  done
  copy_scenario_guide "$rehearsal/SCENARIOS.txt"
  # zip adds to an existing archive; start from none.
  rm -f "$zip"
  (cd "$stage" && zip -q -X -r "$zip" "$folder")
  check_package "$zip" "$bin"
  echo "dist: made $zip ($(stat -c %s "$stage/$folder/stillmark.dll") bytes of DLL) and its symbols $outdir/$symbols_name"
}

# Runs the packaged stillmark-host.exe as an operator would on the server
# machine: in the unpacked rehearsal folder, with nothing of the build on any
# search path, so that it finds vorn.dll beside it and the packaged
# stillmark.dll in the folder above. Each run's output must hold its words.
rehearse_package() {
  local outdir zip
  outdir=$(realpath "$1")
  zip="$outdir/$folder.zip"
  [ -f "$zip" ] || fail "no package $zip (make it with --package first)"
  local unpacked="$outdir/unpacked"
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  unzip -q "$zip" -d "$unpacked"
  local rehearsal="$unpacked/$folder/rehearsal" output status
  run_packaged() {
    local words=$1
    shift
    status=0
    output=$(cd "$rehearsal" && "$root/cmake/wine-run.sh" ./stillmark-host.exe "$@" 2>&1) || status=$?
    if [ $status -ne 0 ] || ! printf '%s\n' "$output" | tr -d '\r' | grep -qF -- "$words"; then
      printf '%s\n' "$output" >&2
      fail "stillmark-host.exe $* (exit status $status) did not say: $words"
    fi
  }
  run_packaged '..\stillmark.ini: no findings' --check-ini '..\stillmark.ini'
  run_packaged '..\stillmark_addresses.ini: 0 rows, 0 refused by form' \
    --check-addresses '..\stillmark_addresses.ini'
  run_packaged 'check moved_layout.toml: as expected' --check "${scenarios[@]}"
  local name
  for name in "${scenarios[@]}"; do
    printf '%s\n' "$output" | tr -d '\r' | grep -qF "check $name: as expected" ||
      fail "the packaged $name was not played as expected"
  done
  [ "$(printf '%s\n' "$output" | tr -d '\r' | grep -c 'plug-in: .*\\'"$folder"'\\stillmark\.dll$')" = ${#scenarios[@]} ] ||
    fail "the packaged stillmark-host.exe did not play against the packaged stillmark.dll"
  rm -rf "$unpacked"
  echo "dist: the packaged stillmark-host.exe checked the packaged stillmark.ini and played" \
    "${scenarios[*]} as expected against the packaged stillmark.dll"
}

case "${1:-}" in
  "")
    (cd "$root" && cmake --preset win32 >/dev/null &&
      cmake --build --preset win32 --target stillmark stillmark-host vorn -- --no-print-directory)
    make_package "$root/build/win32/bin" "$root/dist"
    ;;
  --package)
    [ $# -eq 3 ] || fail "usage: $0 --package BIN OUTDIR"
    make_package "$2" "$3"
    ;;
  --check)
    [ $# -eq 3 ] || fail "usage: $0 --check ZIP BIN"
    check_package "$2" "$3"
    ;;
  --rehearse)
    [ $# -eq 2 ] || fail "usage: $0 --rehearse OUTDIR"
    rehearse_package "$2"
    ;;
  *)
    fail "usage: $0 [--package BIN OUTDIR | --check ZIP BIN | --rehearse OUTDIR]"
    ;;
esac
