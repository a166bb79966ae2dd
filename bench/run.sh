#!/usr/bin/env bash
# Times map2tbl against reference commands on the same mapping files and
# reports the ratios of the medians, the page faults and the peak resident
# memory.
#
#     bench/run.sh [WORKDIR]
#
# The references: wc -l on the large files, cat on the small one, and a
# statically linked program that only returns 0, which is what exec alone
# costs. Needs hyperfine, GNU time, python3 and a C compiler (Debian:
# apt-get install hyperfine time python3 gcc); perf, when present, counts
# the page faults. Builds build/map2tbl if it is missing. WORKDIR (default
# bench/work) receives the generated files, about 1.7 GB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/bench/work}
program=$root/build/map2tbl
checker=$root/build/mapcheck

for tool in hyperfine /usr/bin/time python3 cc; do
  command -v "$tool" >/dev/null || { echo "bench/run.sh: $tool is needed" >&2; exit 1; }
done
if [ ! -x "$program" ] || [ ! -x "$checker" ]; then
  cmake -S "$root" -B "$root/build" >/dev/null && cmake --build "$root/build" --target map2tbl mapcheck >/dev/null
fi

echo "Generating the mapping files in $work ..."
python3 "$root/bench/make_inputs.py" "$work"
large=$work/large.txt
random=$work/random.txt
small=$work/small.txt
noop=$work/noop
echo 'int main(void) { return 0; }' > "$work/noop.c"
cc -O2 -static -o "$noop" "$work/noop.c" 2>/dev/null || cc -O2 -o "$noop" "$work/noop.c"

# Each file is timed on its own, with the commands side by side.
time_commands() { # NAME RUNS WARMUP COMMAND...
  local name=$1 runs=$2 warmup=$3
  shift 3
  # mapcheck says status 1 of the large file, which is not aligned.
  hyperfine -N -i --warmup "$warmup" --runs "$runs" --export-json "$work/$name.json" --style basic "$@" >&2
}
time_commands large 10 2 "$program $large" "wc -l $large" "$checker $large"
time_commands random 10 2 "$program $random" "wc -l $random"
time_commands small 500 50 "$program $small" "cat $small" "$noop"

# Page faults of one run: perf's count where perf works, else GNU time's
# minor faults (which count the same thing less precisely).
faults() { # COMMAND...
  if perf stat -x, -e page-faults -r 50 "$@" >/dev/null 2>"$work/perf.txt" </dev/null; then
    awk -F, '/page-faults/ { printf "%.0f", $1 }' "$work/perf.txt"
  else
    /usr/bin/time -f '%R' "$@" 2>&1 >/dev/null | tail -n 1
  fi
}
small_faults=$(faults "$program" "$small")
noop_faults=$(faults "$noop")
large_faults=$(faults "$program" "$large")

peak_kib() { # FILE
  /usr/bin/time -f '%M' "$program" "$1" 2>&1 >/dev/null | tail -n 1
}
small_kib=$(peak_kib "$small")
large_kib=$(peak_kib "$large")
# The checker on the large file, and on endless zero bytes for 10 s.
checker_kib=$( (/usr/bin/time -f '%M' "$checker" "$large" || true) 2>&1 >/dev/null | tail -n 1)
zero_kib=$( (/usr/bin/time -f '%M' timeout 10 "$checker" /dev/zero || true) 2>&1 >/dev/null | tail -n 1)

python3 - "$work" "$small_kib" "$large_kib" "$small_faults" "$noop_faults" "$large_faults" "$checker_kib" "$zero_kib" <<'PY'
import json, sys
work = sys.argv[1]
small_kib, large_kib, small_faults, noop_faults, large_faults, checker_kib, zero_kib = (int(a) for a in sys.argv[2:])
def medians(name):
    results = json.load(open(f"{work}/{name}.json"))["results"]
    return [r["median"] for r in results]
large = medians("large")
rand = medians("random")
small = medians("small")
print()
print(f"large file:  map2tbl {large[0]*1000:.1f} ms, wc -l {large[1]*1000:.1f} ms (medians)")
print(f"random file: map2tbl {rand[0]*1000:.1f} ms, wc -l {rand[1]*1000:.1f} ms (medians)")
print(f"small file:  map2tbl {small[0]*1000:.3f} ms, cat {small[1]*1000:.3f} ms, no-op {small[2]*1000:.3f} ms (medians)")
print(f"large file:  map2tbl / wc -l = {large[0]/large[1]:.2f}   (target: at most 5)")
print(f"random file: map2tbl / wc -l = {rand[0]/rand[1]:.2f}   (target: at most 5)")
print(f"small file:  map2tbl / cat   = {small[0]/small[1]:.2f}   (target: at most 1)")
print(f"small file:  map2tbl / no-op = {small[0]/small[2]:.2f}   (target: at most 1.1)")
print(f"page faults: map2tbl {small_faults} on the small file, {large_faults} on the large one; no-op {noop_faults}; "
      f"{small_faults - noop_faults} more than the no-op   (target: at most 10 more)")
print(f"large file:  mapcheck {large[2]*1000:.1f} ms, mapcheck / map2tbl = {large[2]/large[0]:.2f}   (target: at most 3)")
print(f"mapcheck peak resident memory: large file {checker_kib} KiB, /dev/zero for 10 s {zero_kib} KiB   "
      f"(target: at most 4096 KiB)")
print(f"peak resident memory: small {small_kib} KiB, large {large_kib} KiB, "
      f"difference {abs(large_kib - small_kib)} KiB   (targets: at most 4096 KiB, difference at most 256 KiB)")
PY
