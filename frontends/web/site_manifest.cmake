# cmake -DTEMPLATE=manifest.webmanifest -DOUT=DIR -DWIDE=a.png -DNARROW=b.png -P site_manifest.cmake
# Writes the page's manifest into DIR with the screenshots launchers and
# stores show before the page is installed: WIDE (a desktop's) and NARROW
# (a phone's), copied into DIR as screenshot-wide.png and
# screenshot-narrow.png, their sizes read from their PNG headers so that the
# manifest says what the pictures are.
foreach(form WIDE NARROW)
  string(TOLOWER ${form} name)
  file(READ "${${form}}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width_hex)
  string(SUBSTRING "${header}" 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  set(SCREENSHOT_${form}_SIZE "${width}x${height}")
  file(COPY_FILE "${${form}}" "${OUT}/screenshot-${name}.png" ONLY_IF_DIFFERENT)
endforeach()
configure_file(${TEMPLATE} ${OUT}/manifest.webmanifest @ONLY)
