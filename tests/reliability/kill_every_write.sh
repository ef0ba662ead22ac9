#!/usr/bin/env bash
# Kills quillary-join with SIGKILL on entry of each of its writing system calls in turn (through
# strace's fault injection) and sorts what each kill leaves in the output folder.
#
#   tests/reliability/kill_every_write.sh BUILD_DIR [DOCUMENTS] [earlier]
#
# DOCUMENTS (8 by default) generated documents, each with its own header and footer, are joined
# with page breaks. With "earlier", the folder holds a complete result of another join first.
# After each kill the result is read at once, before anything of Quillary runs again, as another
# program would (zip checksums, then python-docx). Each kill point is counted as: no result, the
# earlier join's result, a complete result of the first j documents, or broken. Then the next
# join into the folder runs; it must succeed and leave nothing beside its result. Files beside the
# result are counted right after the kill and after that next join. Needs strace and
# python3-docx.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
count=${2:-8}
mode=${3:-}
join=$build/bin/quillary-join
[ -x "$join" ] || { echo "no quillary-join in $build/bin" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work/docs" "$count" << 'EOF'
import sys, os, docx
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder)
for i in range(1, count + 1):
    d = docx.Document()
    d.sections[0].header.paragraphs[0].text = f"Header {i}"
    d.sections[0].footer.paragraphs[0].text = f"Footer {i}"
    for k in range(1, 4):
        d.add_paragraph(f"Document {i} paragraph {k}")
    # A list in each: the result's lists grow and are laid out again within the file.
    for k in range(1, 3):
        d.add_paragraph(f"Document {i} item {k}", style="List Number")
    d.save(os.path.join(folder, f"doc{i:02}.docx"))
d = docx.Document()
d.add_paragraph("Earlier join")
d.save(os.path.join(folder, "earlier.docx"))
EOF
docs=()
for i in $(seq 1 "$count"); do docs+=("$work/docs/doc$(printf %02d "$i").docx"); done

# What the result holds: "none", "earlier", "complete J", or "broken: why".
classify() {
    if [ -e "$1" ] && command -v unzip > /dev/null && ! unzip -tqq "$1" > /dev/null 2>&1; then
        echo "broken: unzip -t fails"
        return
    fi
    /usr/bin/python3 - "$1" "$count" << 'EOF'
import sys, os, zipfile, docx
path, count = sys.argv[1], int(sys.argv[2])
if not os.path.lexists(path):
    print("none"); sys.exit()
try:
    with zipfile.ZipFile(path) as z:
        bad = z.testzip()
        if bad:
            print("broken: bad CRC in", bad); sys.exit()
    d = docx.Document(path)
    text = [p.text.strip() for p in d.paragraphs if p.text.strip()]
    if text == ["Earlier join"]:
        print("earlier"); sys.exit()
    j = len(text) // 5
    want = [t for i in range(1, j + 1) for t in
            [f"Document {i} paragraph {k}" for k in range(1, 4)] +
            [f"Document {i} item {k}" for k in range(1, 3)]]
    print(f"complete {j}" if j >= 1 and text == want else f"broken: text {text[:4]}")
except Exception as e:
    print("broken:", type(e).__name__, str(e)[:60])
EOF
}

# Calls that change files (or say how far the program got).
calls=write,pwrite64,ftruncate,fallocate,copy_file_range,rename,renameat,renameat2,unlink,unlinkat,linkat,fdatasync,fsync
out=$work/out
prepare() {
    rm -rf "$out"
    mkdir -p "$out"
    if [ "$mode" = earlier ]; then "$join" --output "$out" "$work/docs/earlier.docx" 2> /dev/null; fi
}
prepare
strace -f -qq -o "$work/trace" -e trace=$calls "$join" --page-breaks --output "$out" "${docs[@]}" \
    2> /dev/null
declare -A perCall
while read -r name; do perCall[$name]=$((${perCall[$name]:-0} + 1)); done < \
    <(sed -E 's/^[0-9]+ +//; s/\(.*//' "$work/trace" | grep -E "^(${calls//,/|})$")

declare -A outcome
# The shell's "Killed" notices go nowhere; the findings go to the saved standard error.
exec 3>&2 2> /dev/null
killed=0 strayBefore=0 strayAfter=0 exitZero=0 nextFailed=0
for name in "${!perCall[@]}"; do
    for k in $(seq 1 "${perCall[$name]}"); do
        prepare
        status=0
        (strace -f -qq -o /dev/null -e trace="$name" -e inject="$name":signal=KILL:when="$k" \
            "$join" --page-breaks --output "$out" "${docs[@]}") > /dev/null 2>&1 || status=$?
        # A run that makes fewer such calls than the counting run is not killed.
        [ "$status" -eq 0 ] && { exitZero=$((exitZero + 1)); continue; }
        killed=$((killed + 1))
        before=$(find "$out" -mindepth 1 -not -name Joined.doc | wc -l)
        [ "$before" -gt 0 ] && strayBefore=$((strayBefore + 1))
        what=$(classify "$out/Joined.doc")
        next=0
        "$join" --output "$out" "$work/docs/earlier.docx" > /dev/null 2>&1 || next=$?
        [ "$next" -eq 0 ] && [ "$(classify "$out/Joined.doc")" = earlier ] ||
            { nextFailed=$((nextFailed + 1)); echo "next join failed after $name #$k" >&3; }
        after=$(find "$out" -mindepth 1 -not -name Joined.doc | wc -l)
        if [ "$after" -gt 0 ]; then
            strayAfter=$((strayAfter + 1))
            echo "left after $name #$k: $(ls -A "$out" | tr '\n' ' ')" >&3
        fi
        outcome[$what]=$((${outcome[$what]:-0} + 1))
        case $what in broken*) echo "broken after $name #$k: $what" >&3 ;; esac
    done
done
echo "kill points: $killed (per call: $(for n in "${!perCall[@]}"; do printf '%s=%s ' "$n" "${perCall[$n]}"; done))"
for what in "${!outcome[@]}"; do printf '  %-28s %4d\n' "$what" "${outcome[$what]}"; done | sort
echo "  runs that ended before the call was reached (not counted): $exitZero"
echo "  files beside the result right after the kill: $strayBefore; after the next join: $strayAfter"
echo "  next joins that failed: $nextFailed"
