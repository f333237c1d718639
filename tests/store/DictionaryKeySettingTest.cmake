# The key setting on its way into the source: every byte of a valid key comes
# out of the compiled literal unchanged, and a key the cipher cannot take
# stops the configure step with a clear message.
#   cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -DCXX=<host compiler> -P DictionaryKeySettingTest.cmake
include(${SOURCE_DIR}/cmake/DictionaryKey.cmake)

string(ASCII 9 tab)
string(ASCII 10 newline)
string(ASCII 127 delete)
string(REPEAT "k" 72 longest)
set(valid_keys
  "lockedzephyr"
  "a\"b\\c"
  "semi\;colon"
  "tab${tab}new${newline}line${delete}"
  "ключ"
  "12\\0x41\\101"
  "${longest}")

# One program that compares each literal with the key's bytes.
set(program "#include <cstdio>\n#include <cstring>\nint failures = 0;\n")
string(APPEND program "void Check(const char* got, const unsigned char* want, unsigned n) {\n")
string(APPEND program "  if (std::strlen(got) != n || std::memcmp(got, want, n) != 0) { std::printf(\"differs: %s\\n\", got); ++failures; }\n}\n")
string(APPEND program "int main() {\n")
foreach(key IN LISTS valid_keys)
  lumex_dictionary_key_literal("${key}" literal)
  string(HEX "${key}" hex)
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  string(LENGTH "${hex}" hex_length)
  math(EXPR n "${hex_length} / 2")
  string(APPEND program "  { static const unsigned char want[] = {${bytes}}; Check(\"${literal}\", want, ${n}); }\n")
endforeach()
string(APPEND program "  return failures;\n}\n")
file(WRITE ${WORK_DIR}/key_literals.cpp "${program}")
execute_process(COMMAND ${CXX} -o ${WORK_DIR}/key_literals ${WORK_DIR}/key_literals.cpp RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the literals do not compile")
endif()
execute_process(COMMAND ${WORK_DIR}/key_literals RESULT_VARIABLE ran OUTPUT_VARIABLE out)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "a literal holds other bytes than its key:\n${out}")
endif()

# Keys the cipher cannot take: the configure step stops and says why.
string(REPEAT "k" 73 too_long)
foreach(key "" "${too_long}")
  file(WRITE ${WORK_DIR}/one_key.cmake
    "include(${SOURCE_DIR}/cmake/DictionaryKey.cmake)\nlumex_dictionary_key_literal(\"${key}\" literal)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/one_key.cmake RESULT_VARIABLE refused ERROR_VARIABLE message)
  if(refused EQUAL 0 OR NOT message MATCHES "LUMEX_DICTIONARY_KEY must be 1 to 72 bytes long")
    message(FATAL_ERROR "the key \"${key}\" was not refused:\n${message}")
  endif()
endforeach()
message(STATUS "every key case holds")
