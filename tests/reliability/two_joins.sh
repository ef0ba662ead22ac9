#!/usr/bin/env bash
# Starts two quillary-join runs into one folder at the same moment, TRIES times, and sorts what
# each try leaves: which run exited 0, which was refused, and whether the result is exactly the
# whole list of one run.
#
#   tests/reliability/two_joins.sh BUILD_DIR [TRIES] [DOCUMENTS]
#
# Needs python3-docx.
set -euo pipefail
build=${1:?build folder}
tries=${2:-20}
count=${3:-8}
join=$build/bin/quillary-join
[ -x "$join" ] || { echo "no quillary-join in $build/bin" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work/docs" "$count" << 'EOF'
import sys, os, docx
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder)
for run in "AB":
    for i in range(1, count + 1):
        d = docx.Document()
        d.sections[0].header.paragraphs[0].text = f"Header {run}{i}"
        d.add_paragraph(f"Run {run} document {i}")
        d.save(os.path.join(folder, f"{run}{i:02}.docx"))
EOF

# "A" or "B" when the result is that run's whole list, else what it is.
classify() {
    /usr/bin/python3 - "$1" "$count" << 'EOF'
import sys, os, zipfile, docx
path, count = sys.argv[1], int(sys.argv[2])
if not os.path.lexists(path):
    print("none"); sys.exit()
try:
    with zipfile.ZipFile(path) as z:
        if z.testzip():
            print("broken"); sys.exit()
    text = [p.text.strip() for p in docx.Document(path).paragraphs if p.text.strip()]
    for run in "AB":
        if text == [f"Run {run} document {i}" for i in range(1, count + 1)]:
            print(run); sys.exit()
    print("mixed or partial")
except Exception:
    print("broken")
EOF
}

# One run's standard error, each line after the time it came in nanoseconds; its exit status last.
timed() {
    local status
    set +e
    "$join" --page-breaks --output "$out" "$work"/docs/"$1"*.docx 2>&1 |
        while IFS= read -r line; do echo "$(date +%s%N) $line"; done
    status=${PIPESTATUS[0]}
    echo "$(date +%s%N) exit $status"
    return "$status"
}
# When a run held the result: from its first document (the lock is taken before it) to its end.
heldFrom() { awk '/Processing/ { print $1; exit }' "$1"; }
heldUntil() { tail -1 "$1" | cut -d' ' -f1; }

declare -A seen
wrongExitZero=0
for t in $(seq 1 "$tries"); do
    out=$work/out$t
    mkdir -p "$out"
    timed A > "$work/a.log" 2>&1 &
    a=$!
    timed B > "$work/b.log" 2>&1 &
    b=$!
    sa=0 sb=0
    wait $a || sa=$?
    wait $b || sb=$?
    result=$(classify "$out/Joined.doc")
    refused=""
    grep -q "being written by another join" "$work/a.log" && refused+="A"
    grep -q "being written by another join" "$work/b.log" && refused+="B"
    key="result $result; exit A=$sa B=$sb; refused: ${refused:-none}"
    seen[$key]=$((${seen[$key]:-0} + 1))
    # A run that says it is done must find its whole list in the result at its end: the result
    # is its list, or the other run started after it ended.
    startA=$(heldFrom "$work/a.log") endA=$(heldUntil "$work/a.log")
    startB=$(heldFrom "$work/b.log") endB=$(heldUntil "$work/b.log")
    if { [ "$sa" -eq 0 ] && [ "$result" != A ] && [ "${startB:-0}" -lt "$endA" ]; } ||
        { [ "$sb" -eq 0 ] && [ "$result" != B ] && [ "${startA:-0}" -lt "$endB" ]; }; then
        wrongExitZero=$((wrongExitZero + 1))
    fi
done
echo "$tries tries of two joins at once into one folder:"
for key in "${!seen[@]}"; do printf '  %3d  %s\n' "${seen[$key]}" "$key"; done | sort -rn
echo "  exit 0 with the run's list not whole in the result: $wrongExitZero"
