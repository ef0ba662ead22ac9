#!/usr/bin/env bash
# Installs what Quillary needs to build, run and test on Debian 12.
set -euo pipefail
packages=(build-essential cmake pkg-config qt6-base-dev libzip-dev libpugixml-dev zlib1g-dev
          libgsf-1-dev libssl-dev fonts-liberation)
# lrelease builds the translations; Qt's own translations serve its dialogs.
packages+=(qt6-l10n-tools qt6-translations-l10n)
if [ "${1:-}" = "--tests" ]; then
    # Xvfb for the tests that need a real X server; LibreOffice and poppler render results,
    # python3-docx opens them, python3-lxml validates them against the schemas; the desktop
    # entry and the metainfo are validated; clang-format holds the code's format; python3-uno
    # updates a result's fields in LibreOffice; msoffcrypto checks the protected fixtures.
    packages+=(xvfb xauth libreoffice-writer-nogui poppler-utils python3-docx python3-lxml clang
               libclang-rt-14-dev desktop-file-utils appstream clang-format
               python3-msoffcrypto-tool python3-uno)
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
