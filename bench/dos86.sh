#!/usr/bin/env bash
# Times MAP2TBL.COM, the 8086 program, against MAP2T386.COM, the same
# converter built as a 386 program, under DOSBox at a fixed 300 cycles a
# millisecond, near the speed of an XT: the 256 lines of code page 437
# (bench/make_inputs.py's small.txt, 10 KiB) converted RUNS times in one
# session, less the time of a session that runs nothing, and a program that
# only returns, which is what loading a program and its redirection cost.
# Tells the size of each .COM and the memory that each needs.
#
#     bench/dos86.sh [BUILD-DOS [RUNS]]
#
# BUILD-DOS (default build-dos) holds both programs. DOSBox carries out
# DOS's own calls outside its count of cycles, so a real PC spends more
# on the file than this shows; the programs' own work is what it compares.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-dos}
runs=${2:-5}
for file in MAP2TBL.COM MAP2T386.COM map2tbl86.map map2tbl386.elf; do
  [ -f "$build/$file" ] || { echo "bench/dos86.sh: $build/$file is not built" >&2; exit 1; }
done
for tool in dosbox llvm-nm bc python3; do
  command -v "$tool" >/dev/null || { echo "bench/dos86.sh: $tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import make_inputs
sys.stdout.buffer.write(make_inputs.cp437_lines() + b"\x1a")' "$root/bench" > "$work/CP437.TXT"
cp "$build/MAP2TBL.COM" "$build/MAP2T386.COM" "$work/"
printf '\xc3' > "$work/NOTHING.COM"
printf '[sdl]\noutput=surface\n[cpu]\ncore=normal\ncycles=fixed 300\n[mixer]\nnosound=true\n[sblaster]\nsbtype=none\n[speaker]\npcspeaker=false\n[dos]\nxms=false\nems=false\numb=false\n' \
  > "$work/dosbox.conf"

# Seconds that a session of RUNS runs of PROGRAM takes (none: no program).
session() { # PROGRAM
  local batch="@echo off\r\n" i
  if [ -n "$1" ]; then
    for ((i = 0; i < runs; i++)); do batch+="$1 CP437.TXT > OUT$i.TBL\r\n"; done
  fi
  printf "$batch" > "$work/RUN.BAT"
  rm -f "$work"/OUT*.TBL
  local start end
  start=$(date +%s.%N)
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 600 dosbox -conf "$work/dosbox.conf" -noconsole \
    -c "mount c $work" -c "c:" -c "call RUN.BAT" -c "exit" > /dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

table_of() { # PROGRAM
  session "$1" > "$work/seconds"
  for ((i = 0; i < runs; i++)); do cmp -s "$work/OUT0.TBL" "$work/OUT$i.TBL" || { echo "runs of $1 differ" >&2; exit 1; }; done
  cp "$work/OUT0.TBL" "$work/$1.TBL"
  cat "$work/seconds"
}

# The memory a program needs: the 8086 program its program segment
# prefix, image, data and 1 KiB of stack, to __end; the 386 programs their
# code and a whole 64 KiB segment of data and stack.
symbol() { # MAP NAME
  grep -E " $2 " "$1" | awk '{ print $(NF-1) }' | head -n 1
}
end86=$((0x$(symbol "$build/map2tbl86.map" __end)))
need86=$((end86 + 1024))
data386=$(llvm-nm "$build/map2tbl386.elf" | awk '$3 == "__data_paragraphs" { print $1 }')
need386=$(((0x$data386 + 0x1000) * 16))

empty=$(session "")
nothing=$(table_of NOTHING.COM)
t86=$(table_of MAP2TBL.COM)
t386=$(table_of MAP2T386.COM)
cmp "$work/MAP2TBL.COM.TBL" "$work/MAP2T386.COM.TBL" || { echo "the two programs' tables differ" >&2; exit 1; }
[ "$(stat -c %s "$work/MAP2TBL.COM.TBL")" -eq 269 ] || { echo "the table is not 269 bytes" >&2; exit 1; }

per_run() { printf "%.2f" "$(echo "($1 - $empty) / $runs" | bc -l)"; }
echo "DOSBox at cycles=fixed 300, $runs runs each of a 256-line file ($(stat -c %s "$work/CP437.TXT") bytes):"
printf '  %-13s %6s s a run, %6d bytes, needs %6d bytes of memory\n' \
  MAP2TBL.COM "$(per_run "$t86")" "$(stat -c %s "$build/MAP2TBL.COM")" "$need86" \
  MAP2T386.COM "$(per_run "$t386")" "$(stat -c %s "$build/MAP2T386.COM")" "$need386"
printf '  %-13s %6s s a run (loading a program that only returns)\n' NOTHING.COM "$(per_run "$nothing")"
