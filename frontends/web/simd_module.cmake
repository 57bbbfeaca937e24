# cmake -DSIMD=DIR -DPLAIN=DIR -DSITE=DIR -P simd_module.cmake
# The SIMD link (DIR/synonyms-simd.js, .wasm, .data) must need nothing of
# the plain link's synonyms.js and synonyms.data (in PLAIN, from which the
# site's are made) but the name of its .wasm: its
# synonyms.js with the names of the plain link's files is the plain one's, byte
# for byte (but the folder the linker wrote each link's data into, which it
# names the data's run dependency by), and its data is the site's. Then its .wasm is copied into the
# site, where the page picks one of the two programs as it loads.
file(READ "${SIMD}/synonyms-simd.js" simd_js)
file(READ "${PLAIN}/synonyms.js" plain_js)
string(REPLACE "synonyms-simd.wasm" "synonyms.wasm" simd_js "${simd_js}")
string(REPLACE "synonyms-simd.data" "synonyms.data" simd_js "${simd_js}")
foreach(js simd_js plain_js)
  string(REGEX REPLACE "PACKAGE_NAME=\"[^\"]*\"" "PACKAGE_NAME=\"\"" ${js} "${${js}}")
  string(REGEX REPLACE "\"datafile_[^\"]*\"" "\"datafile_\"" ${js} "${${js}}")
endforeach()
if(NOT simd_js STREQUAL plain_js)
  message(FATAL_ERROR "${SIMD}/synonyms-simd.js differs from ${PLAIN}/synonyms.js in more than its files' names: "
                      "the page could not run both programs with one synonyms.js")
endif()
file(SHA256 "${SIMD}/synonyms-simd.data" simd_data)
file(SHA256 "${PLAIN}/synonyms.data" plain_data)
if(NOT simd_data STREQUAL plain_data)
  message(FATAL_ERROR "${SIMD}/synonyms-simd.data is not ${PLAIN}/synonyms.data")
endif()
file(COPY_FILE "${SIMD}/synonyms-simd.wasm" "${SITE}/synonyms-simd.wasm")
