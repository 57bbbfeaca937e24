# cmake -DJS=synonyms.js -DDATA=synonyms.data -P package_id.cmake
# The linker names the packed game files (synonyms.data) in synonyms.js by a
# random id, "package_uuid", so two links of one tree gave two programs; the
# id is made from the data's SHA-256 instead (in the same 8-4-4-4-12 form): it
# still changes with the data, and one tree gives one program.
file(SHA256 "${DATA}" digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id "${digest}")
file(READ "${JS}" program)
# (The linker quotes the key; the site's runtime, made smaller, does not.)
string(REGEX REPLACE "(\"?package_uuid\"?):\"[0-9a-f-]+\"" "\\1:\"${id}\"" named "${program}")
if(named STREQUAL program AND NOT program MATCHES "\"?package_uuid\"?:\"${id}\"")
  message(FATAL_ERROR "${JS} names its data by no package_uuid")
endif()
if(NOT named STREQUAL program)
  file(WRITE "${JS}" "${named}")
endif()
