#!/usr/bin/env bash
# Times map2tbl against wc -l and cat on the same mapping files and reports
# the ratios of the medians and the peak resident memory.
#
#     bench/run.sh [WORKDIR]
#
# Needs hyperfine and GNU time (Debian: apt-get install hyperfine time) and
# python3. Builds build/map2tbl if it is missing. WORKDIR (default
# bench/work) receives the generated files, about 760 MB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/bench/work}
program=$root/build/map2tbl

for tool in hyperfine /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "bench/run.sh: $tool is needed" >&2; exit 1; }
done
if [ ! -x "$program" ]; then
  cmake -S "$root" -B "$root/build" >/dev/null && cmake --build "$root/build" --target map2tbl >/dev/null
fi

echo "Generating the mapping files in $work ..."
python3 "$root/bench/make_inputs.py" "$work"
large=$work/large.txt
small=$work/small.txt

# Each file is timed on its own, with all three commands side by side.
time_file() { # NAME FILE RUNS
  hyperfine -N --warmup "$4" --runs "$3" --export-json "$work/$1.json" --style basic \
    "$program $2" "wc -l $2" "cat $2" >&2
}
time_file large "$large" 10 2
time_file small "$small" 300 30

peak_kib() { # FILE
  /usr/bin/time -f '%M' "$program" "$1" 2>&1 >/dev/null | tail -n 1
}
small_kib=$(peak_kib "$small")
large_kib=$(peak_kib "$large")

python3 - "$work" "$small_kib" "$large_kib" <<'PY'
import json, sys
work, small_kib, large_kib = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def medians(name):
    results = json.load(open(f"{work}/{name}.json"))["results"]
    return [r["median"] for r in results]
large = medians("large")
small = medians("small")
print()
print(f"large file: map2tbl {large[0]*1000:.1f} ms, wc -l {large[1]*1000:.1f} ms, cat {large[2]*1000:.1f} ms (medians)")
print(f"small file: map2tbl {small[0]*1000:.3f} ms, wc -l {small[1]*1000:.3f} ms, cat {small[2]*1000:.3f} ms (medians)")
print(f"large file: map2tbl / wc -l = {large[0]/large[1]:.2f}   (target: at most 5)")
print(f"small file: map2tbl / cat   = {small[0]/small[2]:.2f}   (target: at most 1)")
print(f"peak resident memory: small {small_kib} KiB, large {large_kib} KiB, "
      f"difference {abs(large_kib - small_kib)} KiB   (targets: at most 4096 KiB, difference at most 256 KiB)")
PY
