# cmake -DSITE=DIR -DFILES="a;b;..." -DTEMPLATE=sw.js.in -P site_version.cmake
# Writes DIR/sw.js from the template: the page's files with their SHA-256
# digests, which the worker checks what it fetches against, and their
# version, a digest of them all, so that a changed page gives a changed
# service worker and a cache of its own.
set(digests "")
set(listed "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  if(file STREQUAL "index.html")
    string(APPEND listed "\n  './': '${digest}',")  # the page's folder serves index.html
  endif()
  string(APPEND listed "\n  '${file}': '${digest}',")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
set(SITE_FILES "${listed}\n")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
# configure_file leaves an unchanged worker as it was: its time is set anew, so
# that the build sees it newer than the files it was made from.
file(TOUCH ${SITE}/sw.js)
