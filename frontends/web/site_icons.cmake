# cmake -DPAINTER=synonyms-painter -DOUT=DIR -DWORK=DIR [-DCONVERT=convert] -P site_icons.cmake
# Writes the page's icons into DIR: icon-192.png as the painter draws it, and
# icon-512.png, the largest size the painter draws (256) doubled pixel for
# pixel by ImageMagick (its 256 px drawing is kept in WORK). ImageMagick's
# time and text chunks (tIME, the files' dates) and its colour chunks are
# left out, so two builds give the same files, byte for byte.
if(NOT CONVERT)
  find_program(CONVERT NAMES convert-im6.q16 convert REQUIRED)
endif()
file(MAKE_DIRECTORY "${OUT}" "${WORK}")
foreach(step "${PAINTER};--icon;192;${OUT}/icon-192.png" "${PAINTER};--icon;256;${WORK}/icon-256.png"
             "${CONVERT};${WORK}/icon-256.png;-scale;200%;-strip;-define;png:exclude-chunks=date,time;${OUT}/icon-512.png")
  execute_process(COMMAND ${step} RESULT_VARIABLE failed)
  if(failed)
    string(REPLACE ";" " " shown "${step}")
    message(FATAL_ERROR "${shown}: ${failed}")
  endif()
endforeach()
