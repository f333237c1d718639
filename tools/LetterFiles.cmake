# The letter files Data/a.dat … Data/z.dat beside the programs, compiled from
# Lumex's own word lists (every words/*.tsv, in name order, *.add.tsv last) and, when the cache
# variable LUMEX_EXTRA_WORDLIST names one, an extra list merged after them.
file(GLOB LUMEX_WORDLISTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/words/*.tsv)
# Lists named *.add.tsv add equivalents to entries that the others hold: they
# come last, so that an entry's own equivalents stay first.
file(GLOB additions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/words/*.add.tsv)
if(additions)
  list(REMOVE_ITEM LUMEX_WORDLISTS ${additions})
  list(APPEND LUMEX_WORDLISTS ${additions})
endif()
if(LUMEX_EXTRA_WORDLIST)
  get_filename_component(extra "${LUMEX_EXTRA_WORDLIST}" ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
  if(NOT EXISTS "${extra}")
    message(FATAL_ERROR "LUMEX_EXTRA_WORDLIST: no file ${extra}")
  endif()
  list(APPEND LUMEX_WORDLISTS "${extra}")
endif()

set(data_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Data)
set(letter_files "")
foreach(letter a b c d e f g h i j k l m n o p q r s t u v w x y z)
  list(APPEND letter_files ${data_dir}/${letter}.dat)
endforeach()

# When cross-compiling, lumexc.exe runs on the build machine through the
# emulator (Wine), the same way the tests do.
if(CMAKE_CROSSCOMPILING)
  set(run_compiler ${CMAKE_COMMAND} -E env WINEDEBUG=-all ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:lumexc>)
else()
  set(run_compiler $<TARGET_FILE:lumexc>)
endif()

add_custom_command(
  OUTPUT ${letter_files}
  COMMAND ${run_compiler} -o ${data_dir} ${LUMEX_WORDLISTS}
  DEPENDS lumexc ${LUMEX_WORDLISTS}
  COMMENT "Compiling the word lists into Data/a.dat … z.dat"
  VERBATIM
)
add_custom_target(lumex_data ALL DEPENDS ${letter_files})
