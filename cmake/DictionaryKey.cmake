# The dictionary key as the body of a C string literal, checked at configure
# time. The cipher takes 1 to 72 bytes: past the 72nd no byte takes part, so a
# longer key is refused rather than silently shortened. Bytes outside printable
# ASCII, the quote and the backslash become octal escapes, so no key can break
# the generated source or change on its way there.
set(LUMEX_DICTIONARY_KEY_MAX_BYTES 72)

function(lumex_dictionary_key_literal key out)
  string(HEX "${key}" hex)
  string(LENGTH "${hex}" hex_length)
  math(EXPR bytes "${hex_length} / 2")
  if(bytes LESS 1 OR bytes GREATER LUMEX_DICTIONARY_KEY_MAX_BYTES)
    message(FATAL_ERROR
      "LUMEX_DICTIONARY_KEY must be 1 to ${LUMEX_DICTIONARY_KEY_MAX_BYTES} bytes long "
      "(the cipher takes no more); it is ${bytes}.")
  endif()
  set(literal "")
  math(EXPR last "${bytes} - 1")
  foreach(i RANGE ${last})
    math(EXPR at "${i} * 2")
    string(SUBSTRING "${hex}" ${at} 2 pair)
    math(EXPR byte "0x${pair}")
    if(byte GREATER_EQUAL 32 AND byte LESS_EQUAL 126 AND NOT byte EQUAL 34 AND NOT byte EQUAL 92)
      string(ASCII ${byte} character)
      string(APPEND literal "${character}")
    else()
      # Three octal digits: an escape that never runs into the next character.
      math(EXPR high "${byte} / 64")
      math(EXPR middle "(${byte} / 8) % 8")
      math(EXPR low "${byte} % 8")
      string(APPEND literal "\\${high}${middle}${low}")
    endif()
  endforeach()
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()
