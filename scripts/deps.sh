#!/usr/bin/env bash
# Installs every Debian package that building and testing need, skipping those already present.
# Works as root or through sudo, and says what it runs.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libqscintilla2-qt6-dev libx11-dev
    nlohmann-json3-dev # the language server's JSON
    neovim             # the language server's test in a real editor
    xvfb xauth xdotool x11-utils xclip
    openbox trayer
    git patch vim pre-commit # the tests of --diff and of the README's editor and CI snippets
    dpkg-dev lintian desktop-file-utils # make package, and its test
    g++-mingw-w64-x86-64-posix wine wine64 # make windows, and its test under Wine
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
    echo "deps: all ${#packages[@]} packages present"
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "deps: missing ${missing[*]}; run as root or install sudo" >&2
    exit 1
fi

echo "deps: installing ${missing[*]}"
echo "+ ${sudo[*]} apt-get update"
"${sudo[@]}" apt-get update -qq
echo "+ ${sudo[*]} apt-get install -y --no-install-recommends ${missing[*]}"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
