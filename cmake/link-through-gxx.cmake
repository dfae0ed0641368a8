# Loaded after CMake's Windows rules (CMAKE_USER_MAKE_RULES_OVERRIDE from
# cmake/clang-mingw-i686.cmake): every link goes through the mingw g++ driver, without the
# compile flags, which are clang's.
foreach(bw_rule CREATE_SHARED_MODULE CREATE_SHARED_LIBRARY LINK_EXECUTABLE)
  foreach(bw_lang C CXX)
    string(REPLACE "<CMAKE_${bw_lang}_COMPILER>" "${BW_LINK_DRIVER}" bw_text "${CMAKE_${bw_lang}_${bw_rule}}")
    string(REPLACE "<FLAGS>" "" bw_text "${bw_text}")
    string(REPLACE "<LANGUAGE_COMPILE_FLAGS>" "" bw_text "${bw_text}")
    set(CMAKE_${bw_lang}_${bw_rule} "${bw_text}")
  endforeach()
endforeach()
