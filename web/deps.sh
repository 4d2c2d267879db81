#!/usr/bin/env bash
# Builds zlib, SDL2, SDL2_mixer, SDL2_ttf, FreeType and Bullet from Debian's source packages with emcc,
# once, into a cache outside the build folder. The cache key holds every version that changes the
# result, so a new Debian point release or emscripten builds afresh and an old prefix is reused.
# Usage: web/deps.sh  (prints the prefix on its last line; TK_WEB_DEPS_CACHE moves the cache)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
recipe=5  # bump when the flags below change
cache_root=${TK_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tumblekick/web-deps}
jobs=${TK_WEB_JOBS:-$(nproc)}
(( jobs > 6 )) && jobs=6

# Source package = binary -dev package's source; the native build links the same versions.
declare -A dev_of=([zlib]=zlib1g-dev [libsdl2]=libsdl2-dev [libsdl2-mixer]=libsdl2-mixer-dev
                   [libsdl2-ttf]=libsdl2-ttf-dev [freetype]=libfreetype-dev [bullet]=libbullet-dev)
order=(zlib freetype libsdl2 libsdl2-ttf libsdl2-mixer bullet)

candidate_version() {
  apt-cache policy "$1" | awk '/Candidate:/ {print $2}'
}

declare -A version
key="recipe$recipe emcc$(emcc -dumpversion)"
for src in "${order[@]}"; do
  v=$(candidate_version "${dev_of[$src]}")
  [[ -n "$v" && "$v" != "(none)" ]] || { echo "web/deps.sh: no version of ${dev_of[$src]} in apt" >&2; exit 1; }
  version[$src]=$v
  key+=" $src=$v"
done
prefix="$cache_root/$(echo "$key" | sha256sum | cut -c1-16)"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi
# One build of a prefix at a time: another one (a second worktree, CI's head start) is waited
# for and its result taken.
mkdir -p "$cache_root"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  echo "web deps: waiting for another build of $prefix" >&2
  flock 9
fi
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work.$$"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
trap 'rm -rf "$work"' EXIT
echo "web deps: building into $prefix ($key)" >&2

# A private apt with deb-src twins of the machine's own sources: nothing system-wide changes
# and no mirror is named here.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
: > "$apt_dir/sources.list"
if [[ -f /etc/apt/sources.list ]]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list"
fi
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -e "$f" ]] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list.d/*.list; do
  [[ -e "$f" ]] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
apt-get "${apt_opts[@]}" -qq update >&2
cd "$work"
for src in "${order[@]}"; do
  # A mirror may lack a security update's source: then the newest source it has is taken.
  if ! apt-get "${apt_opts[@]}" -qq source --download-only "$src=${version[$src]}" >&2; then
    for v in $(apt-cache "${apt_opts[@]}" showsrc "$src" | awk '/^Version:/ {print $2}' | sort -rVu); do
      [[ "$v" != "${version[$src]}" ]] || continue
      echo "web deps: $src ${version[$src]} cannot be fetched; trying $v" >&2
      apt-get "${apt_opts[@]}" -qq source --download-only "$src=$v" >&2 && break
    done
  fi
  dsc=$(ls "${src}"_*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" "$work/src-$src" >/dev/null
done

export NODE_PATH=/usr/share/nodejs
# emcc checks its toolchain on every run; it was run above, and SDL's configure alone runs it
# hundreds of times.
export EMCC_SKIP_SANITY_CHECK=1
flags="-O2"
configure() {  # configure <name> <cmake args...>
  local name=$1; shift
  emcmake cmake -S "$work/src-$name" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@"
}
build() {  # build <name> <cmake args...>
  configure "$@"
  cmake --build "$work/build-$1" -j"$jobs"
  cmake --install "$work/build-$1"
}

# zlib's library is its few C files; its own builds would add a shared one and examples.
build_zlib() {
  mkdir -p "$work/build-zlib"
  for part in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
              inftrees trees uncompr zutil; do
    emcc $flags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$work/src-zlib/$part.c" -o "$work/build-zlib/$part.o"
  done
  emar rcs "$prefix/lib/libz.a" "$work"/build-zlib/*.o
  cp "$work/src-zlib/zlib.h" "$work/src-zlib/zconf.h" "$prefix/include/"
}
build_zlib_and_freetype() {
  build_zlib
  # FreeType's own copy of zlib would clash with the one above.
  build freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
# The game draws with its own GL and needs no SDL renderer, haptics or sensors.
build_sdl2() {
  build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_RENDER=OFF \
    -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_THREADS=OFF
}
build_sdl2_ttf() {
  build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}
# Sounds are WAV; every other codec stays out.
build_sdl2_mixer() {
  build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}
# Rigid bodies only: LinearMath, collision, dynamics (no soft bodies, no inverse dynamics), and
# the headers of those.
build_bullet() {
  configure bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
  local lib
  local libs=(BulletDynamics BulletCollision LinearMath)
  cmake --build "$work/build-bullet" -j"$jobs" --target "${libs[@]}"
  for lib in "${libs[@]}"; do
    cp "$(find "$work/build-bullet/src" -name "lib$lib.a" | head -1)" "$prefix/lib/"
  done
  mkdir -p "$prefix/include/bullet"
  (cd "$work/src-bullet/src" &&
    find btBulletCollisionCommon.h btBulletDynamicsCommon.h "${libs[@]}" Bullet3Common -name '*.h' \
      -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# Independent libraries are built side by side: SDL's configure runs hundreds of one-file checks
# one after another, and the other core builds meanwhile. Each one's output is in its log.
chain_pids=()
chain_names=()
start() {  # start <name> <function>
  echo "web deps: building $1" >&2
  ( "$2" ) >"$work/log-$1" 2>&1 &
  chain_pids+=($!)
  chain_names+=("$1")
}
finish() {  # waits for everything started; fails, with the end of its log, when one failed
  local i failed=0
  for i in "${!chain_pids[@]}"; do
    if wait "${chain_pids[$i]}"; then
      echo "web deps: built ${chain_names[$i]}" >&2
    else
      echo "web deps: building ${chain_names[$i]} failed; the end of its log:" >&2
      tail -n 40 "$work/log-${chain_names[$i]}" >&2
      failed=1
    fi
  done
  chain_pids=()
  chain_names=()
  (( failed == 0 )) || exit 1
}
mkdir -p "$prefix/lib" "$prefix/include"
start sdl2 build_sdl2
start zlib-freetype build_zlib_and_freetype
start bullet build_bullet
finish
start sdl2-ttf build_sdl2_ttf
start sdl2-mixer build_sdl2_mixer
finish

echo "$key" > "$prefix/.complete"
echo "$prefix"
