#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop and a packager rely on:
# the files in place, the validators' verdicts (when installed) and the version.
set -euo pipefail
build=$1
id=$2
version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/quillary bin/quillary-join \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" "share/icons/hicolor/48x48/apps/$id.png" \
    share/man/man1/quillary-join.1.gz share/man/man1/quillary.1.gz share/doc/quillary/copyright \
    "share/quillary/samples/Quarterly Report.docx"; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$id.desktop"
else
    echo "desktop-file-validate is not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
else
    echo "appstreamcli is not installed: the metainfo is not validated"
fi

printed=$("$prefix/bin/quillary-join" --version)
[ "$printed" = "quillary-join $version" ] || { echo "--version printed: $printed"; exit 1; }
echo "installed and valid"
