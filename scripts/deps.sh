#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing,
# and fetches the Debian source packages that the Windows build compiles for
# itself (minizip, from zlib's sources, and expat) into build/deps-src.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev libicu-dev pkg-config
          python3 python3-fonttools unicode-data libfribidi-dev libfribidi-bin libharfbuzz-bin fonts-noto-core
          g++-mingw-w64-x86-64-posix wine wine64 xvfb xdotool xclip imagemagick nsis
          ttfautohint fonts-dejavu-core fonts-sil-scheherazade fonts-sil-lateef fonts-sil-harmattan
          libminizip-dev zlib1g-dev libexpat1-dev libz-mingw-w64-dev dpkg-dev libreoffice-writer-nogui)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

# The Windows build has no Debian packages of these libraries: it compiles
# Debian's own sources of them.
sources=build/deps-src
want=()
compgen -G "$sources/zlib-*/contrib/minizip/zip.c" >/dev/null || want+=(zlib)
compgen -G "$sources/expat-*/expat/lib/xmlparse.c" >/dev/null || want+=(expat)
if ((${#want[@]})); then
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding Debian's source packages to apt"
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$codename" "$codename" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -q
  fi
  mkdir -p "$sources"
  echo "Fetching the source packages: ${want[*]}"
  (cd "$sources" && apt-get source -q "${want[@]}" >/dev/null 2>&1) ||
    (cd "$sources" && "${sudo_cmd[@]}" apt-get source -q "${want[@]}" >/dev/null)
fi
