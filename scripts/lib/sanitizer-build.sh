# Sourced by scripts/test and scripts/fuzz: the one build that runs the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer and links the fuzz targets from the same
# objects. Both configure it alike, so whichever runs second builds nothing again.
sanitizer_build_dir="${PT_BUILD_DIR:-$root/build/sanitize}"
sanitizer_build_flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang
  -DCMAKE_CXX_COMPILER=clang++ -DPT_BUILD_FUZZ=ON -DPT_BUILD_BENCH=OFF)
