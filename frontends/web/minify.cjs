// node minify.cjs FROM_DIR TO_DIR FILE...: writes each script FILE of
// FROM_DIR into TO_DIR made smaller by Debian's terser (node-terser): the
// comments and spaces left out, the local names shortened, no source map.
// The page's scripts share their top-level names (they are classic scripts,
// loaded one after another), so those are kept as they are; only what is
// local to a function is renamed. The same input gives the same output, so
// that the site stays the same from one build to the next.
'use strict';
const fs = require('fs');
const path = require('path');
const {minify} = require('terser');

const [from, to, ...files] = process.argv.slice(2);
(async () => {
  for (const file of files) {
    const source = fs.readFileSync(path.join(from, file), 'utf8');
    let result;
    try {
      result = await minify(source, {ecma: 2020, compress: {}, mangle: true, sourceMap: false,
                                     format: {comments: false}});
    } catch (error) {
      console.error(`minify.cjs: ${path.join(from, file)}:${error.line}:${error.col}: ${error.message}`);
      process.exitCode = 1;
      return;
    }
    fs.writeFileSync(path.join(to, file), result.code);
  }
})();
