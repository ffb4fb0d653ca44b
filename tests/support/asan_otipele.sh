# Sourced by the sanitizer tests: builds otipele (or the targets in $asan_targets) with
# AddressSanitizer and UndefinedBehaviorSanitizer in BUILD-asan (the assets stay in BUILD) and sets
# the sanitizers to stop at the first report. Needs $build and $source; sets $asan.
asan="$build-asan"
if [ ! -f "$asan/CMakeCache.txt" ]; then
  cmake -S "$source" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOTIPELE_SANITIZE=ON -DOTIPELE_BENCH=OFF
fi
cmake --build "$asan" --target ${asan_targets:-otipele} -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
