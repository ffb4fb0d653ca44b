# Sourced by the sanitizer tests: builds otipele (or the targets in $asan_targets) with
# AddressSanitizer and UndefinedBehaviorSanitizer in BUILD-asan (the assets stay in BUILD) and sets
# the sanitizers to stop at the first report. Needs $build and $source; sets $asan.
asan="$build-asan"
# The sanitizer tests may run side by side (ctest -j): one builds the tree at a time, or one
# links while another is still writing an object it needs.
(
  flock 9
  if [ ! -f "$asan/CMakeCache.txt" ]; then
    cmake -S "$source" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOTIPELE_SANITIZE=ON -DOTIPELE_BENCH=OFF
  fi
  cmake --build "$asan" --target ${asan_targets:-otipele} -j"$(nproc)"
) 9>"$asan.lock"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
