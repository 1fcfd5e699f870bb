#!/usr/bin/env bash
# Installs the Debian packages the game needs, quietly, and only those missing.
set -euo pipefail
PKGS=(cmake g++ make pkg-config libebur128-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev librsvg2-dev libcairo2-dev libfontconfig-dev
      nlohmann-json3-dev libglm-dev libtweeny-dev fonts-wqy-microhei timgm6mb-soundfont librsvg2-bin)
for set in "$@"; do
  case "$set" in
    # clang and emcc (with node to run its output) build the game again in ./check, to prove it the same.
    --dev) PKGS+=(libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev python3 clang emscripten nodejs) ;;
    # The browser build: the compiler, the libraries' sources unpacked, art, music and font made at
    # build time, and the browser its test drives.
    --web) PKGS+=(emscripten ninja-build dpkg-dev nodejs python3 librsvg2-bin pngquant fonttools
                  fluidsynth fluid-soundfont-gm vorbis-tools chromium) ;;
    *) echo "deps.sh: unknown set '$set' (--dev, --web)" >&2; exit 2 ;;
  esac
done
# npm comes with some builds of nodejs and is a package of its own in others.
if [[ " ${PKGS[*]} " == *" nodejs "* ]] && ! command -v npm >/dev/null; then PKGS+=(npm); fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
