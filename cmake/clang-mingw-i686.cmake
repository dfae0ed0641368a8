# Cross-compiles for 32-bit Windows with clang, against the same mingw-w64 headers, C runtime
# and libstdc++ that the g++ build uses (cmake/mingw-i686-posix.cmake), and links through the
# mingw g++ driver, which knows the runtime's start files and libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(bw_triple i686-w64-mingw32)
set(bw_gxx ${bw_triple}-g++-posix)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${bw_triple})
set(CMAKE_CXX_COMPILER_TARGET ${bw_triple})
set(CMAKE_RC_COMPILER ${bw_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${bw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Headers: clang's mingw driver would also search the build machine's /usr/include, so the
# search path is given whole: g++'s libstdc++, clang's own intrinsics, the mingw-w64 headers.
execute_process(COMMAND ${bw_gxx} -print-file-name= OUTPUT_VARIABLE bw_gcc_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND clang -print-resource-dir OUTPUT_VARIABLE bw_clang_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
set(bw_cxx_headers ${bw_gcc_dir}include/c++)
set(bw_c_includes -nostdinc -isystem ${bw_clang_dir}/include -isystem /usr/${bw_triple}/include)
set(bw_cxx_includes -isystem ${bw_cxx_headers} -isystem ${bw_cxx_headers}/${bw_triple} -isystem ${bw_cxx_headers}/backward)
list(JOIN bw_c_includes " " bw_c_flags)
list(JOIN bw_cxx_includes " " bw_cxx_flags)
set(CMAKE_C_FLAGS_INIT "${bw_c_flags}")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ ${bw_cxx_flags} ${bw_c_flags}")

# Link rules through the g++ driver: set after CMake's own Windows rules (see the override file).
set(BW_LINK_DRIVER ${bw_gxx})
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/link-through-gxx.cmake)
