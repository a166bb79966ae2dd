#!/bin/sh
# Runs the end-to-end tests against the programs of another system's
# build: the Windows programs under Wine, or the DOS programs under
# DOSBox. Exits 77, which ctest counts as skipped, with the reason, when
# that build or its emulator is not there; 1 when MAP2TBL_NO_SKIP is set,
# as in CI, where a skip would hide a missing tier.
#
#     run_other_system.sh wine BUILD-WIN END_TO_END_TESTS
#     run_other_system.sh dos BUILD-DOS DOS_TESTS
set -u
system=$1 build=$2 tests=$3

skip() {
  echo "skipped: $*"
  [ -z "${MAP2TBL_NO_SKIP:-}" ] || exit 1
  exit 77
}

case $system in
wine)
  wine=/usr/lib/wine/wine64
  [ -x "$wine" ] || skip "$wine is not installed (apt-get install wine64)"
  for program in map2tbl mapcheck tbl2map; do
    [ -f "$build/$program.exe" ] || skip "$build/$program.exe is not built:" \
      "cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake && cmake --build build-win"
  done
  # Wine takes the names on the command line in the locale's encoding.
  export LC_ALL=C.UTF-8 WINEPREFIX="$build/wine" WINEDEBUG=-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # Setting up a new prefix now and then ends with a stray status: once
    # more then, and a second failure stops the run.
    "$wine" wineboot --init >/dev/null 2>&1 || "$wine" wineboot --init || exit 1
    /usr/lib/wine/wineserver -w
  fi
  # One wineserver for the whole run: one that exits whenever it is idle
  # can go as the next program starts, which then fails with "wine client
  # error: recvmsg", the more often the busier the machine.
  /usr/lib/wine/wineserver -p || exit 1
  MAP2TBL_PROGRAM="$build/map2tbl.exe" MAPCHECK_PROGRAM="$build/mapcheck.exe" TBL2MAP_PROGRAM="$build/tbl2map.exe" \
    MAP2TBL_RUNNER="$wine" "$tests"
  status=$?
  /usr/lib/wine/wineserver -k
  exit $status
  ;;
dos)
  command -v dosbox >/dev/null 2>&1 || skip "dosbox is not installed (apt-get install dosbox mtools dosfstools)"
  for program in MAP2TBL.COM MAPCHECK.COM; do
    [ -f "$build/$program" ] || skip "$build/$program is not built:" \
      "cmake -S . -B build-dos -DCMAKE_TOOLCHAIN_FILE=cmake/dos.cmake && cmake --build build-dos"
  done
  MAP2TBL_DOS_PROGRAM="$build/MAP2TBL.COM" exec "$tests"
  ;;
*)
  echo "usage: run_other_system.sh wine|dos BUILD TESTS" >&2
  exit 2
  ;;
esac
