# cmake -DIN=FILE.md -DOUT=FILE.md -P installed_document.cmake
# The installed copy of one of the project's documents: it lies in
# share/doc/synonyms without the source tree, so its pictures are left out,
# links to the documents installed beside it name their installed files (the
# licence is the copyright file, the change log changelog.gz), and any other
# link keeps only its text (the paths it names are the source tree's).
file(READ ${IN} text)
string(REGEX REPLACE "!\\[[^]]*\\]\\([^)]*\\) ?" "" text "${text}")
string(REGEX REPLACE "\\[[^]]*\\]\\(docs/PLAYING\\.md\\)" "PLAYING.md.gz" text "${text}")
string(REGEX REPLACE "\\[[^]]*\\]\\(LICENSE\\)" "copyright" text "${text}")
string(REGEX REPLACE "\\[[^]]*\\]\\(CHANGELOG\\.md\\)" "changelog.gz" text "${text}")
string(REGEX REPLACE "\\[([^]]*)\\]\\([^)#]*\\)" "\\1" text "${text}")
# Lines left empty by a picture, and runs of empty lines, become one.
string(REGEX REPLACE "\n[ ]+\n" "\n\n" text "${text}")
string(REGEX REPLACE "\n\n\n+" "\n\n" text "${text}")
file(WRITE ${OUT} "${text}")
