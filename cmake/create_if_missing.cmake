# cmake -DFILE=path -P create_if_missing.cmake: creates FILE empty when it does
# not exist and leaves an existing one untouched.
if(NOT EXISTS "${FILE}")
  file(WRITE "${FILE}" "")
endif()
