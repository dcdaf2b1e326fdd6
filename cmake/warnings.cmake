function(pt_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  # gcc 12 reports false maybe-uninitialized paths inside nlohmann-json at -O2.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(PT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # gcc 12's -O3 inlining of std::string and std::vector inserts raises false restrict and
    # stringop-overflow reports; they stay warnings so Release builds with -Werror still build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overflow)
    endif()
  endif()
  pt_apply_sanitizers(${target})
endfunction()

function(pt_apply_sanitizers target)
  if(NOT PT_SANITIZE)
    return()
  endif()
  target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  # clang 14's function sanitizer cannot lay out coroutine frames ("Cannot represent a
  # difference across sections"), and the engine's routines are coroutines.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -fno-sanitize=function)
  endif()
  target_link_options(${target} PRIVATE -fsanitize=address,undefined)
endfunction()
