#!/usr/bin/env bash
# Installs the Debian packages that are missing.
#   install-deps.sh play   what building and playing the game need
#   install-deps.sh test   the same and the test tools
set -euo pipefail
what="${1:-play}"
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev libfontconfig-dev
  libjpeg62-turbo-dev libpng-dev libcairo2-dev libcrypt-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  clang-14 libclang-rt-14-dev
)
case "$what" in
  play) ;;
  test) packages+=(clang-format libgtest-dev) ;;
  *)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
