#!/bin/sh
# Makes the -lh5- fixture archives of the decoder tests with the jlha library,
# an encoder independent of ours. Each fixture is an .lzh archive holding one
# -lh5- member. Where the jlha command would store a file instead (empty, tiny
# or incompressible files), ForceLh5.java calls the same library's encoder.
# Needs: jlha-utils, a JDK (javac), python3. Run from anywhere; writes fixtures/.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

javac -cp /usr/share/java/jlha.jar -d "$work" "$here/ForceLh5.java"

# The inputs, all reproducible.
cd "$work"
: > empty.bin
printf 'A' > one-byte.bin
head -c 8192 /usr/share/common-licenses/GPL-3 > text-8192.txt
head -c 8193 /usr/share/common-licenses/GPL-3 > text-8193.txt
cp /usr/share/common-licenses/Apache-2.0 apache-2.0.txt
python3 - <<'PY'
import random
rng = random.Random(20240611)
# Long runs: matches of 256 bytes at distance 1, and runs cut by single bytes.
with open("runs.bin", "wb") as f:
    f.write(b"a" * 3000 + b"b" + b"\0" * 1000 + bytes(range(256)) * 4 + b"z" * 257)
# Incompressible: uniform random bytes.
with open("random.bin", "wb") as f:
    f.write(bytes(rng.randrange(256) for _ in range(6000)))
# More than 64 KB, with enough symbols for several blocks: numbered lines.
with open("lines-80k.txt", "w") as f:
    n = 0
    while f.tell() < 80000:
        f.write("%05d %s\n" % (n, rng.choice(["alpha", "beta", "gamma", "delta"])))
        n += 1
PY

pack() { # pack <input>: jlha's own command where it compresses, else forced
    name=${1%.*}
    rm -f "$out/$name.lzh"
    jlha aq "$out/$name.lzh" "$1" > /dev/null
    if [ "$(dd if="$out/$name.lzh" bs=1 skip=2 count=5 2>/dev/null)" != "-lh5-" ]; then
        rm -f "$out/$name.lzh"
        java -cp "/usr/share/java/jlha.jar:$work" ForceLh5 "$out/$name.lzh" "$1"
    fi
}
for f in empty.bin one-byte.bin text-8192.txt text-8193.txt apache-2.0.txt runs.bin random.bin lines-80k.txt; do
    pack "$f"
done
ls -l "$out"
