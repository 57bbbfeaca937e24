# cmake -DSITE=DIR -DFILES="a;b;..." -DTEMPLATE=sw.js.in -P site_version.cmake
# Writes DIR/sw.js from the template: the list of the page's files, and
# their version, a digest of them all, so that a changed page gives a
# changed service worker and a cache of its own.
set(digests "")
set(quoted "'./'")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
set(SITE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
