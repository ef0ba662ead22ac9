#!/usr/bin/env bash
# Join benchmark: quillary-join with page breaks on N generated documents (default 20, 200, 1000,
# 5000; up to 20,000), on two corpora: the standard one, whose documents share every part, and one
# where every document brings its own header, footer and picture. Then the window driving the same
# join offscreen, older formats (.doc) against LibreOffice converting them alone, and pandoc.
#
#   bench/join_bench.sh [BUILD_DIR] [SIZES...]
#
# Prints per corpus and N: wall time, time per document, peak memory, the result's size as a file
# and unpacked, and the memory bound (3 x size + 100 MB) on each; the growth of time per document
# and of peak memory against the smallest N. Each figure is the median of JOIN_BENCH_RUNS runs
# (default 3); with JOIN_BENCH_BASELINE=OTHER/quillary-join the other binary runs interleaved with
# this one, run for run, and the ratio is shown: the machine's load then weighs on both alike.
#
# JOIN_BENCH_MODES picks what runs (default "docx own window doc pandoc"):
#   docx    the standard corpus
#   own     the corpus with a header, footer and picture in every document
#   window  the window's join (bench_window, offscreen) against quillary-join, at 200 and 1000,
#           and the longest the window's event loop stalled during the join (worst of the runs)
#   doc     JOIN_BENCH_DOC_COUNT (default 148) documents converted once to .doc by LibreOffice and
#           cached beside the corpus; joined, and LibreOffice alone converting the same files in
#           one process, in the same run
#   pandoc  pandoc on the same 200 documents
#   rtf     JOIN_BENCH_RTF_COUNT (default 300) small .rtf documents joined, against LibreOffice
#           alone converting them in runs of 100 (a converter may stop early on a long list)
# JOIN_BENCH_OPTIONS="--titles --toc ..." passes result options to this build's quillary-join
# (not to JOIN_BENCH_BASELINE, which may predate them), e.g. to weigh titles against a plain join.
# JOIN_BENCH_CORPUS=DIR keeps the generated corpus there between runs (5000 documents take
# minutes to generate), the own-parts corpus in DIR-own and the .doc files in DIR-doc; by default
# all are generated in a temporary folder and removed.
# Needs /usr/bin/time, LibreOffice for "doc", pandoc for "pandoc". Build with
# -DCMAKE_BUILD_TYPE=Release.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(20 200 1000 5000)
join=$build/bin/quillary-join
window=$build/bin/bench_window
baseline=${JOIN_BENCH_BASELINE:-}
runs=${JOIN_BENCH_RUNS:-3}
read -ra options <<< "${JOIN_BENCH_OPTIONS:-}"
modes=" ${JOIN_BENCH_MODES:-docx own window doc pandoc} "
docCount=${JOIN_BENCH_DOC_COUNT:-148}
[ -x "$join" ] || { echo "no quillary-join in $build/bin: build first" >&2; exit 2; }
has() { [[ "$modes" == *" $1 "* ]]; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
largest=0
for n in "${sizes[@]}"; do
    [ "$n" -gt 20000 ] && { echo "at most 20,000 documents" >&2; exit 2; }
    [ "$n" -gt "$largest" ] && largest=$n
done
[ "$largest" -lt 1000 ] && has window && largest=1000
[ "$largest" -lt 200 ] && largest=200
base=${JOIN_BENCH_CORPUS:-$work/corpus}

corpus_of() { # the corpus folder, the count, generator options...; prints the sorted documents
    local dir=$1 count=$2 have
    shift 2
    mkdir -p "$dir"
    have=$(find "$dir/" -maxdepth 1 -name '*.docx' 2> /dev/null | wc -l)
    if [ "$have" -lt "$count" ]; then
        echo "generating $count documents in $dir..." >&2
        /usr/bin/python3 "$here/make_join_corpus.py" "$dir" "$count" "$@" >&2
    fi
    find "$dir/" -maxdepth 1 -name '*.docx' | sort | head -n "$count"
}

measure() { # the command; prints wall seconds and peak KB
    local log=$work/time.log start stop
    start=$(date +%s%N)
    /usr/bin/time -v "$@" > "$work/stdout.log" 2> "$log" || { tail -5 "$log" >&2; return 1; }
    stop=$(date +%s%N)
    echo "$(awk -v a="$start" -v b="$stop" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')" \
        "$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")"
}

median_of() { # a file of "seconds KB" lines; prints the median line by seconds
    sort -n "$1" | awk -v k=$((($(wc -l < "$1") + 1) / 2)) 'NR == k'
}

# Runs each command of the table `runs` times, one after the other in turn, so load that comes and
# goes weighs on all of them; prints each one's median "seconds KB", one line per command.
interleaved() { # names of arrays holding the commands
    local i name
    for name in "$@"; do : > "$work/runs.$name"; : > "$work/stalls.$name"; done
    for ((i = 0; i < runs; i++)); do
        for name in "$@"; do
            local -n command=$name
            measure "${command[@]}" >> "$work/runs.$name" || return 1
            # bench_window's second line: the event loop's longest stall in ms
            sed -n 2p "$work/stdout.log" >> "$work/stalls.$name"
        done
    done
    for name in "$@"; do median_of "$work/runs.$name"; done
}

seed_profile() { # a LibreOffice profile folder that records its version, so no self-test runs
    mkdir -p "$1/user"
    cat > "$1/user/registrymodifications.xcu" << 'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>99.9</value></prop></item>
</oor:items>
XCU
}

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# One corpus at every size: the table, then the growth against the smallest size.
join_table() { # title, then the documents
    local title=$1 n out size content ms wall peak bwall bpeak
    shift
    local -a docs=("$@")
    echo "== $title (medians of $runs runs)"
    printf "%-8s %10s %12s %10s %10s %12s %12s %15s" N "wall s" "ms/document" "peak MB" \
        "file MB" "content MB" "bound: file" "bound: content"
    [ -n "$baseline" ] && printf " %12s %10s %10s" "baseline s" "vs base" "base MB"
    echo
    local -A per_doc peak_of
    for n in "${sizes[@]}"; do
        out=$work/out$n
        mkdir -p "$out" "$out.base"
        local -a ours=("$join" --page-breaks "${options[@]}" --output "$out" "${docs[@]:0:$n}")
        local -a theirs=("$baseline" --page-breaks --output "$out.base" "${docs[@]:0:$n}")
        if [ -n "$baseline" ]; then
            { read -r wall peak; read -r bwall bpeak; } < <(interleaved ours theirs)
        else
            read -r wall peak < <(interleaved ours)
        fi
        size=$(stat -c %s "$out/Joined.doc")
        content=$(/usr/bin/python3 -c 'import sys, zipfile
print(sum(i.file_size for i in zipfile.ZipFile(sys.argv[1]).infolist()))' "$out/Joined.doc")
        ms=$(awk -v w="$wall" -v n="$n" 'BEGIN { printf "%.3f", w * 1000 / n }')
        per_doc[$n]=$ms
        peak_of[$n]=$peak
        printf "%-8s %10.3f %12s %10s %10.1f %12.1f %12.1f %15.1f" "$n" "$wall" "$ms" \
            "$(mb "$peak")" "$(awk -v b="$size" 'BEGIN{print b/1048576}')" \
            "$(awk -v b="$content" 'BEGIN{print b/1048576}')" \
            "$(awk -v b="$size" 'BEGIN{print 3*b/1048576 + 100}')" \
            "$(awk -v b="$content" 'BEGIN{print 3*b/1048576 + 100}')"
        [ -n "$baseline" ] &&
            printf " %12.3f %9sx %10s" "$bwall" "$(ratio "$wall" "$bwall")" "$(mb "$bpeak")"
        echo
        rm -rf "$out" "$out.base"
    done
    local smallest=${sizes[0]}
    for n in "${sizes[@]}"; do
        [ "$n" = "$smallest" ] && continue
        echo "at $n vs $smallest: time per document $(ratio "${per_doc[$n]}" "${per_doc[$smallest]}")x," \
            "peak memory $(ratio "${peak_of[$n]}" "${peak_of[$smallest]}")x"
    done
    echo
}

standard=()
if has docx || has window || has doc || has pandoc; then
    mapfile -t standard < <(corpus_of "$base" "$largest")
    [ ${#standard[@]} -ge "$largest" ] || { echo "the corpus in $base was not made" >&2; exit 2; }
fi
if has docx; then join_table "standard corpus: documents share their parts" "${standard[@]}"; fi
if has own; then
    mapfile -t own < <(corpus_of "$base-own" "$largest" --own-parts)
    [ ${#own[@]} -ge "$largest" ] || { echo "the corpus in $base-own was not made" >&2; exit 2; }
    join_table "own parts: every document has its own header, footer and picture" "${own[@]}"
fi

if has window; then
    [ -x "$window" ] || { echo "no bench_window in $build/bin: build first" >&2; exit 2; }
    echo "== the window (offscreen) against quillary-join, same list (medians of $runs runs)"
    for n in 200 1000; do
        mkdir -p "$work/w$n" "$work/c$n"
        window_run=(env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" "$window"
            "$work/w$n" "${standard[@]:0:$n}")
        join_run=("$join" --page-breaks "${options[@]}" --output "$work/c$n" "${standard[@]:0:$n}")
        { read -r wwall wpeak; read -r cwall cpeak; } < <(interleaved window_run join_run)
        echo "$n documents: window $wwall s ($(mb "$wpeak") MB), quillary-join $cwall s" \
            "($(mb "$cpeak") MB): window $(ratio "$wwall" "$cwall")x;" \
            "longest event-loop stall $(sort -n "$work/stalls.window_run" | tail -1) ms"
        rm -rf "$work/w$n" "$work/c$n"
    done
    echo
fi

if has doc; then
    command -v soffice > /dev/null || { echo "no soffice: skipping .doc" >&2; exit 0; }
    docs=$base-doc
    mkdir -p "$docs"
    have=$(find "$docs/" -maxdepth 1 -name '*.doc' | wc -l)
    if [ "$have" -lt "$docCount" ]; then
        echo "converting $docCount documents to .doc in $docs (once)..." >&2
        mapfile -t some < <(printf '%s\n' "${standard[@]}" | head -n "$docCount")
        soffice --headless -env:UserInstallation="file://$work/lo-make" --convert-to doc \
            --outdir "$docs" "${some[@]}" > /dev/null 2>&1
    fi
    mapfile -t older < <(find "$docs/" -maxdepth 1 -name '*.doc' | sort | head -n "$docCount")
    echo "== ${#older[@]} .doc documents, once each, in the same run"
    mkdir -p "$work/lo-out" "$work/d"
    lo_alone=(soffice --headless -env:UserInstallation="file://$work/lo-alone" --convert-to docx
        --outdir "$work/lo-out" "${older[@]}")
    # The same with a profile that records its version, as one a person has used does: its
    # start then skips the drawing self-test a new profile runs (quillary-join's converters too).
    seed_profile "$work/lo-used"
    soffice --headless -env:UserInstallation="file://$work/lo-used" --terminate_after_init \
        > /dev/null 2>&1 || true
    lo_used=(soffice --headless -env:UserInstallation="file://$work/lo-used" --convert-to docx
        --outdir "$work/lo-out" "${older[@]}")
    doc_join=("$join" --page-breaks --output "$work/d" "${older[@]}")
    saved=$runs
    runs=1
    { read -r lwall lpeak; read -r uwall upeak; read -r jwall jpeak; } < \
        <(interleaved lo_alone lo_used doc_join)
    runs=$saved
    echo "LibreOffice alone converting them in one process: $lwall s (new profile)," \
        "$uwall s (profile used before);" \
        "quillary-join: $jwall s ($(mb "$jpeak") MB): $(ratio "$jwall" "$lwall")x and" \
        "$(ratio "$jwall" "$uwall")x of LibreOffice's times"
    echo
fi

if has rtf; then
    command -v soffice > /dev/null || { echo "no soffice: skipping .rtf" >&2; exit 0; }
    rtfCount=${JOIN_BENCH_RTF_COUNT:-300}
    mkdir -p "$work/rtf" "$work/rtf-out" "$work/r"
    rtfs=()
    for ((i = 1; i <= rtfCount; i++)); do
        rtfs+=("$(printf '%s/letter %04d.rtf' "$work/rtf" "$i")")
        printf '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs22 Letter %d\\par ' \
            "$i" > "${rtfs[-1]}"
        printf 'A short paragraph of an older-format letter.\\par}\n' >> "${rtfs[-1]}"
    done
    # A profile that records its version, as quillary-join's converters' do.
    seed_profile "$work/lo-rtf"
    lo_hundreds=(bash -c 'out=$1 profile=$2; shift 2
        while [ $# -gt 0 ]; do
            n=$(($# < 100 ? $# : 100))
            soffice --headless -env:UserInstallation="file://$profile" --convert-to docx \
                --outdir "$out" "${@:1:n}" > /dev/null 2>&1
            shift "$n"
        done' lo-hundreds "$work/rtf-out" "$work/lo-rtf" "${rtfs[@]}")
    rtf_join=("$join" --page-breaks --output "$work/r" "${rtfs[@]}")
    { read -r lwall lpeak; read -r rwall rpeak; } < <(interleaved lo_hundreds rtf_join)
    converted=$(find "$work/rtf-out" -name '*.docx' | wc -l)
    echo "== $rtfCount small .rtf documents (medians of $runs runs)"
    echo "LibreOffice alone in runs of 100: $lwall s ($converted converted);" \
        "quillary-join: $rwall s ($(mb "$rpeak") MB): $(ratio "$rwall" "$lwall")x of LibreOffice's"
    echo
fi

if has pandoc && command -v pandoc > /dev/null; then
    read -r pwall ppeak < <(measure pandoc "${standard[@]:0:200}" -o "$work/pandoc.docx")
    pandoc_join=("$join" --page-breaks --output "$work" "${standard[@]:0:200}")
    saved=$runs
    runs=5
    read -r qwall qpeak < <(interleaved pandoc_join)
    runs=$saved
    printf "200 documents: pandoc %.2f s (%d MB), quillary-join %.3f s (%d MB, median of 5): quillary-join is %.1fx faster\n" \
        "$pwall" $((ppeak / 1024)) "$qwall" $((qpeak / 1024)) "$(ratio "$pwall" "$qwall")"
fi
