#!/usr/bin/env bash
# Builds the game for a phone's browser (WebAssembly + WebGL2) and serves it on loopback.
#   scripts/web.sh setup   the Debian packages, the npm browser driver, Bullet/SDL2/googletest for the web
#   scripts/web.sh build   setup, then the game's page, code and content package under build/web/site
#   scripts/web.sh serve   build, then serve build/web/site on 127.0.0.1 (port: ZV_WEB_PORT, 8765)
#   scripts/web.sh page-test ZORVANE   the page test in headless Chromium, against the desktop build ZORVANE's
#                          offscreen picture of the same frame (needs build first)
#   scripts/web.sh build all   also the unit tests for node
#   scripts/web.sh unit-tests [SKIP...]   each unit-test program once under node (gtest filters to leave out),
#                          then the command-line test
# Everything generated lives under build/web; the dependencies are built once and reused.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
web=$root/build/web
jobs=${ZV_WEB_JOBS:-$(nproc)}

# Debian's emscripten under a node and python3 that are not Debian's (see the README's web section).
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

SetupPackages() {
  local packages=(emscripten chromium python3 dpkg-dev)
  local missing=() p status
  for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  local sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  echo "web: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Debian's source packages of Bullet and SDL2, through apt with its lists and sources in our own folder, so
# the system's package sources stay as they are.
FetchSources() {
  local src=$web/deps/src
  [[ -d $src/bullet && -d $src/sdl2 ]] && return 0
  local apt=$web/deps/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.d" "$src"
  local mirror
  mirror=$(sed -n 's/^URIs: //p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  [[ -n $mirror ]] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" "$suite" >"$apt/sources.d/source.sources"
  # Our folder is root's, so apt fetches into it as root rather than as its sandbox user.
  local opts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/sources.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" -qq update
  (cd "$src" && apt-get "${opts[@]}" -qq source --download-only bullet libsdl2)
  local dsc
  # apt has checked every file against the archive's signed index; the uploaders' own keys are not installed.
  for dsc in "$src"/bullet_*.dsc "$src"/libsdl2_*.dsc; do (cd "$src" && dpkg-source -q --no-check -x "$dsc"); done
  ln -sfn "$(cd "$src" && ls -d bullet-*/ | head -1)" "$src/bullet"
  ln -sfn "$(cd "$src" && ls -d libsdl2-*/ | head -1)" "$src/sdl2"
}

# Bullet, SDL2 and googletest built once into build/web/prefix (web/deps lists what of them is built), with
# pkg-config files for them and for the libraries the browser itself provides (GL, OpenAL; no fontconfig), and
# links to Debian's header-only libraries.
BuildDeps() {
  local prefix=$web/prefix
  [[ -f $prefix/deps.stamp ]] && return 0
  FetchSources
  local src=$web/deps/src
  cmake -S web/deps -B "$web/deps/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBULLET_SOURCE="$src/bullet" -DSDL2_SOURCE="$src/sdl2" \
    -DGTEST_SOURCE=/usr/src/googletest >/dev/null
  ninja -C "$web/deps/build" -j "$jobs" install >/dev/null
  local d
  for d in nlohmann glm CLI fmt spdlog; do ln -sfn "/usr/include/$d" "$prefix/include/$d"; done
  mkdir -p "$prefix/lib/pkgconfig"
  Pc bullet "-I$prefix/include/bullet" "-L$prefix/lib -lBulletDynamics -lBulletCollision -lLinearMath"
  Pc sdl2 "-I$prefix/include -I$prefix/include/SDL2" "-L$prefix/lib -lSDL2"
  Pc openal "" "-lopenal"
  Pc epoxy "" ""
  Pc fontconfig "" ""
  touch "$prefix/deps.stamp"
}

# Pc NAME CFLAGS LIBS: a pkg-config file in the prefix.
Pc() {
  printf 'Name: %s\nDescription: %s for the web build\nVersion: 1\nCflags: %s\nLibs: %s\n' "$1" "$1" "$2" "$3" \
    >"$web/prefix/lib/pkgconfig/$1.pc"
}

Setup() {
  SetupPackages
  BuildDeps
}

# The browser driver for the page tests, from npm into build/web/node.
SetupDriver() {
  [[ -d $web/node/node_modules/puppeteer-core ]] && return 0
  mkdir -p "$web/node"
  (cd "$web/node" && npm install --silent --no-audit --no-fund --prefix . puppeteer-core@24 >/dev/null)
}

# Build TARGET...: the web preset's targets (default: the page and the node build of the game).
Build() {
  Setup
  [[ -f $web/game/CMakeCache.txt ]] || cmake --preset web >/dev/null
  local targets=("$@")
  ((${#targets[@]})) || targets=(zorvane zorvane_page)
  cmake --build --preset web -j "$jobs" --target "${targets[@]}"
}

# UnitTests [SKIP...]: one node process per test program (ctest's one per test costs a wasm start each).
UnitTests() {
  local skip="" t name failed=0 out
  (($#)) && skip="--gtest_filter=-$(IFS=:; echo "$*")"
  out=$(mktemp -d)
  # One node process per program, as many side by side as there are jobs, the command-line test beside them.
  ctest --preset web -R '^zorvane_cli$' >"$out/zorvane_cli.log" 2>&1 &
  local cli=$!
  for t in "$web"/game/tests/test_*.js; do
    name=$(basename "$t" .js)
    (node --no-experimental-fetch "$t" --gtest_brief=1 ${skip:+"$skip"} >"$out/$name.log" 2>&1
      echo $? >"$out/$name.rc") &
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  done
  wait "$cli" || failed=1
  wait
  for t in "$web"/game/tests/test_*.js; do
    name=$(basename "$t" .js)
    if [[ $(cat "$out/$name.rc") != 0 ]]; then
      echo "web: $name failed:"
      cat "$out/$name.log"
      failed=1
    fi
    grep -h '^\[  PASSED  \]\|^\[  SKIPPED \]' "$out/$name.log" | sed "s/^/$name: /"
  done
  ((failed)) && cat "$out/zorvane_cli.log"
  rm -rf "$out"
  return $failed
}

# PageTest ZORVANE: the page's frame AT of the bot's level 1 is compared with ZORVANE's offscreen picture of it.
PageTest() {
  local native=$1 at=820 out=$web/test
  SetupDriver
  rm -rf "$out"
  mkdir -p "$out"
  local data
  data=$(mktemp -d)
  "$native" --autoplay --levels 1 --seed 1 --screenshot "$out/reference.png" --at-frame $at --width 360 --height 640 \
    --data-dir "$data" >/dev/null
  rm -rf "$data"
  python3 web/serve.py "$web/site" 0 "$out/port" &
  local server=$!
  for _ in $(seq 50); do [[ -s $out/port ]] && break; sleep 0.1; done
  local rc=0
  ZV_WEB_NODE=$web/node timeout 600 node web/tests/page_test.mjs "http://127.0.0.1:$(cat "$out/port")/" \
    "$out/reference.png" $at "$out" || rc=$?
  kill "$server"
  wait "$server" 2>/dev/null || true
  return $rc
}

# The site: the page, its program and the content package (the content folder and the one font, packed with
# emscripten's file packager), each with a gzip copy beside it for a server that sends those.
Site() {
  local site=$web/site
  mkdir -p "$site"
  cp web/index.html "$site/index.html"
  cp "$web/game/page/zorvane.js" "$web/game/page/zorvane.wasm" "$site/"
  python3 /usr/share/emscripten/tools/file_packager.py "$site/content.data" --preload "content@/content" \
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf" --js-output="$site/content.js" \
    --no-node >/dev/null 2>"$web/packager.log" || {
    cat "$web/packager.log" >&2
    return 1
  }
  local f
  for f in zorvane.js zorvane.wasm content.data content.js index.html; do gzip -9 -k -f "$site/$f"; done
}

Sizes() {
  local site=$web/site f
  for f in zorvane.wasm zorvane.js content.data content.js index.html; do
    printf '%-14s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$site/$f")" "$(stat -c %s "$site/$f.gz")"
  done
}

case ${1:-build} in
  setup) Setup ;;
  driver) SetupDriver ;;
  build)
    shift || true
    Build "$@"
    if [[ -f $web/game/page/zorvane.wasm ]]; then
      Site
      Sizes
    fi
    ;;
  page-test) PageTest "$2" ;;
  unit-tests)
    shift
    UnitTests "$@"
    ;;
  sizes) Sizes ;;
  serve)
    Build
    Site
    Sizes
    port=${ZV_WEB_PORT:-8765}
    echo "web: play at http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 web/serve.py "$web/site" "$port"
    ;;

  *)
    echo "usage: scripts/web.sh [setup|build|serve]" >&2
    exit 2
    ;;
esac
