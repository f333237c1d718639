#!/bin/sh
# Compares our -lh5- compressed size with jlha's on the given files:
#   tools/lh5/compare-with-jlha.sh LH5ENCODE FILE...
# LH5ENCODE is the lh5encode program of a build (e.g. build/linux-release/bin/lh5encode).
# jlha's size is that of its -lh5- member's data; where jlha stores a file
# instead, that is said. Needs jlha-utils.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 LH5ENCODE FILE..." >&2; exit 2; }
encode=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A little-endian 32-bit field of a file: le32 FILE OFFSET
le32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }

printf '%-40s %10s %10s %10s %8s\n' file original ours jlha ours/jlha
total_ours=0
total_jlha=0
for file in "$@"; do
    original=$(wc -c < "$file")
    "$encode" "$file" "$work/ours.lh5"
    ours=$(wc -c < "$work/ours.lh5")
    rm -f "$work/jlha.lzh"
    cp "$file" "$work/member"
    (cd "$work" && jlha aq jlha.lzh member > /dev/null)
    method=$(dd if="$work/jlha.lzh" bs=1 skip=2 count=5 2>/dev/null)
    jlha=$(le32 "$work/jlha.lzh" 7)
    [ "$method" = "-lh5-" ] || jlha="$jlha($method)"
    ratio=$(awk -v a="$ours" -v b="${jlha%%(*}" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }')
    printf '%-40s %10s %10s %10s %8s\n' "$(basename "$file")" "$original" "$ours" "$jlha" "$ratio"
    total_ours=$((total_ours + ours))
    total_jlha=$((total_jlha + ${jlha%%(*}))
done
printf '%-40s %10s %10s %10s %8s\n' total "" "$total_ours" "$total_jlha" \
    "$(awk -v a="$total_ours" -v b="$total_jlha" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }')"
