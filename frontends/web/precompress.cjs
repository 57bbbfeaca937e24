// node precompress.cjs DIR FILE...: writes FILE.gz (gzip at its best) and
// FILE.br (brotli at its best) beside each FILE of DIR, for servers that send
// a file's compressed form when the browser takes it. Both are the same
// from one build to the next (the gzip header holds no name and no time).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [dir, ...files] = process.argv.slice(2);
for (const file of files) {
  const bytes = fs.readFileSync(path.join(dir, file));
  fs.writeFileSync(path.join(dir, file + '.gz'), zlib.gzipSync(bytes, {level: 9}));
  fs.writeFileSync(path.join(dir, file + '.br'), zlib.brotliCompressSync(bytes, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
  }}));
}
