#!/usr/bin/env bash
# Join benchmark: quillary-join with page breaks on N = 20, 200, 1000, 5000 generated documents,
# and pandoc on the same 200 documents, in one run.
#
#   bench/join_bench.sh [BUILD_DIR] [SIZES...]
#
# Prints per N: wall time, time per document, peak memory, the result's size as a file and
# unpacked, and the memory bound (3 x size + 100 MB) on each; then pandoc's time on 200
# documents and the ratio. Needs /usr/bin/time and pandoc (apt-get install time pandoc).
# Build quillary-join with -DCMAKE_BUILD_TYPE=Release.
# JOIN_BENCH_CORPUS=DIR keeps the generated corpus there between runs (5000 documents take
# minutes to generate); by default it is generated in a temporary folder and removed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(20 200 1000 5000)
join=$build/bin/quillary-join
[ -x "$join" ] || { echo "no quillary-join in $build/bin: build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
largest=0
for n in "${sizes[@]}"; do [ "$n" -gt "$largest" ] && largest=$n; done
[ "$largest" -lt 200 ] && largest=200
corpus=${JOIN_BENCH_CORPUS:-$work/corpus}
have=$(find "$corpus" -maxdepth 1 -name '*.docx' 2> /dev/null | wc -l)
if [ "$have" -lt "$largest" ]; then
    echo "generating $largest documents in $corpus..." >&2
    /usr/bin/python3 "$here/make_join_corpus.py" "$corpus" "$largest"
fi
mapfile -t all < <(find "$corpus" -maxdepth 1 -name '*.docx' | sort | head -n "$largest")

measure() { # the command; prints wall seconds and peak KB
    local log=$work/time.log start stop
    start=$(date +%s%N)
    /usr/bin/time -v "$@" > /dev/null 2> "$log" || { tail -5 "$log" >&2; return 1; }
    stop=$(date +%s%N)
    echo "$(awk -v a="$start" -v b="$stop" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')" \
        "$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")"
}

# A run of a fraction of a second is at the mercy of the machine: the median of `runs` runs.
median() { # runs, then the command; prints the median run's wall seconds and peak KB
    local runs=$1 i
    shift
    for ((i = 0; i < runs; i++)); do measure "$@" || return 1; done |
        sort -n | awk -v k=$(((runs + 1) / 2)) 'NR == k'
}

# The result is packed once the join ends, so the memory bound is shown against the file and
# against what its parts hold unpacked.
printf "%-8s %10s %12s %10s %10s %12s %12s %15s\n" N "wall s" "ms/document" "peak MB" \
    "file MB" "content MB" "bound: file" "bound: content"
declare -A per_doc
for n in "${sizes[@]}"; do
    out=$work/out$n
    mkdir -p "$out"
    read -r wall peak < <(median 3 "$join" --page-breaks --output "$out" "${all[@]:0:$n}")
    size=$(stat -c %s "$out/Joined.doc")
    content=$(/usr/bin/python3 -c 'import sys, zipfile
print(sum(i.file_size for i in zipfile.ZipFile(sys.argv[1]).infolist()))' "$out/Joined.doc")
    ms=$(awk -v w="$wall" -v n="$n" 'BEGIN { printf "%.2f", w * 1000 / n }')
    per_doc[$n]=$ms
    printf "%-8s %10.2f %12s %10.1f %10.1f %12.1f %12.1f %15.1f\n" "$n" "$wall" "$ms" \
        "$(awk -v k="$peak" 'BEGIN{print k/1024}')" "$(awk -v b="$size" 'BEGIN{print b/1048576}')" \
        "$(awk -v b="$content" 'BEGIN{print b/1048576}')" \
        "$(awk -v b="$size" 'BEGIN{print 3*b/1048576 + 100}')" \
        "$(awk -v b="$content" 'BEGIN{print 3*b/1048576 + 100}')"
done

if command -v pandoc > /dev/null; then
    read -r pwall ppeak < <(measure pandoc "${all[@]:0:200}" -o "$work/pandoc.docx")
    read -r qwall qpeak < <(median 5 "$join" --page-breaks --output "$work" "${all[@]:0:200}")
    echo
    printf "200 documents: pandoc %.2f s (%d MB), quillary-join %.3f s (%d MB, median of 5): quillary-join is %.1fx faster\n" \
        "$pwall" $((ppeak / 1024)) "$qwall" $((qpeak / 1024)) "$(awk -v p="$pwall" -v q="$qwall" 'BEGIN{print p/q}')"
fi
smallest=${sizes[0]}
for n in "${sizes[@]}"; do
    [ "$n" = "$smallest" ] && continue
    awk -v a="${per_doc[$n]}" -v b="${per_doc[$smallest]}" -v n="$n" -v s="$smallest" \
        'BEGIN { printf "time per document at %d vs %d: %.2fx\n", n, s, a / b }'
done
