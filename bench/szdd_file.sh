#!/usr/bin/env bash
# SZDD expansion from file to file, as the installer and `pivdor-szdd
# expand` do it: a 50 MB file of real programs (the toolkit's libraries),
# its peak memory against the same program expanding a 1-byte file (the
# process's base), and its time; runs alternate between the two sizes.
#   BUILD (build-bench), SZDD_RUNS (5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
szdd="$build/installer/dist/pivdor-szdd"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat /usr/lib/x86_64-linux-gnu/libQt6*.so.6 /proc/self/exe /proc/self/exe 2>/dev/null |
  head -c 50000000 >"$tmp/big"
printf x >"$tmp/tiny"
"$szdd" compress "$tmp/big" "$tmp/big.sz"
"$szdd" compress "$tmp/tiny" "$tmp/tiny.sz"
: >"$tmp/big.runs" >"$tmp/tiny.runs"
for _ in $(seq "${SZDD_RUNS:-5}"); do
  /usr/bin/time -f '%M %e' -a -o "$tmp/tiny.runs" "$szdd" expand "$tmp/tiny.sz" "$tmp/out"
  /usr/bin/time -f '%M %e' -a -o "$tmp/big.runs" "$szdd" expand "$tmp/big.sz" "$tmp/out"
done
cmp -s "$tmp/out" "$tmp/big" || { echo "SZDD: the 50 MB file did not expand to itself"; exit 1; }
median() { sort -n | awk '{a[NR]=$1} END { if (NR) print a[int((NR + 1) / 2)] }'; }
big=$(cut -d' ' -f1 "$tmp/big.runs" | median)
base=$(cut -d' ' -f1 "$tmp/tiny.runs" | median)
seconds=$(cut -d' ' -f2 "$tmp/big.runs" | median)
awk -v big="$big" -v base="$base" -v s="$seconds" 'BEGIN {
  printf "SZDD expansion of a 50 MB file, file to file: peak %d KiB, %d KiB above the base" \
    " (the same program on a 1-byte file, %d KiB); %.2f s\n", big, big - base, base, s }'
