#!/bin/sh
# Sets up, builds and runs every test: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
jobs="$(nproc)"
[ "$jobs" -gt 16 ] && jobs=16
for kind in debug asan; do
  if [ "$kind" = asan ]; then extra="-DMIRELO_SANITIZE=ON"; else extra=""; fi
  cmake -S . -B "build/$kind" -DCMAKE_BUILD_TYPE=Debug $extra >/dev/null
  cmake --build "build/$kind" -j"$jobs"
  echo "== tests ($kind)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "build/$kind" --output-on-failure -j"$jobs" --timeout 300
done
