# Loaded after CMake's Windows rules (CMAKE_USER_MAKE_RULES_OVERRIDE from
# cmake/clang-mingw-i686.cmake): every link goes through the mingw g++ driver, without the
# compile flags, which are clang's, and through cmake/link-checked.sh, which drops the
# linker's one known note on clang's type-name strings and, when warnings are errors
# (BW_WARNINGS_AS_ERRORS), fails a link that prints anything else.
set(bw_link_command "${CMAKE_CURRENT_LIST_DIR}/link-checked.sh")
if(BW_WARNINGS_AS_ERRORS)
  string(APPEND bw_link_command " --fatal")
endif()
string(APPEND bw_link_command " ${BW_LINK_DRIVER}")
foreach(bw_rule CREATE_SHARED_MODULE CREATE_SHARED_LIBRARY LINK_EXECUTABLE)
  foreach(bw_lang C CXX)
    string(REPLACE "<CMAKE_${bw_lang}_COMPILER>" "${bw_link_command}" bw_text "${CMAKE_${bw_lang}_${bw_rule}}")
    string(REPLACE "<FLAGS>" "" bw_text "${bw_text}")
    string(REPLACE "<LANGUAGE_COMPILE_FLAGS>" "" bw_text "${bw_text}")
    set(CMAKE_${bw_lang}_${bw_rule} "${bw_text}")
  endforeach()
endforeach()
