// Shared by the page's benchmarks: run in the page before its scripts
// (evaluateOnNewDocument), it sets window.synTitleMs to the time of the first
// drawn frame with more than four colours, the title.
'use strict';

function watchForTitle() {
  const draw = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    if (window.synTitleMs === undefined) {
      const colours = new Set();
      for (let i = 0; i < image.data.length; i += 4 * 97) colours.add(image.data[i] << 16 | image.data[i + 1] << 8 | image.data[i + 2]);
      if (colours.size > 4) window.synTitleMs = performance.now();
    }
    return draw.call(this, image, ...rest);
  };
}

module.exports = {watchForTitle};
