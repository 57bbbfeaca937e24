// @ts-check
// The game's calls to its page (web_frontend.cpp, web_main.cpp). Each goes
// to Module.synPage, which site/page.js sets up before the game starts.
mergeInto(LibraryManager.library, {
  /** @param {number} rgba @param {number} borderRgb @param {number} rects @param {number} count */
  syn_js_show_frame: function(rgba, borderRgb, rects, count) {
    Module.synPage.showFrame(rgba, borderRgb, rects, count);
  },
  syn_js_page_hidden: function() {
    return document.hidden ? 1 : 0;
  },
  /** @param {number} freqHz @param {number} leadS */
  syn_js_tone: function(freqHz, leadS) {
    Module.synPage.tone(freqHz, leadS);
  },
  syn_js_time_of_day_ms: function() {
    var now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
           now.getMilliseconds();
  },
  // Sleeps ms; with wakeOnInput, syn_js_wake ends the sleep early. Once the
  // page has ended the game on its way out (Module.synGameGone), the paused
  // game never runs on.
  //
  // While the page is hidden nothing is drawn, so a wait for input need not
  // end at each step of the round's clock: it lasts at least a second, or
  // until input or the page is shown again. The game reads the time when it
  // wakes: its clock has run on meanwhile, as a window's does.
  syn_js_sleep__deps: ['$Asyncify'],
  /** @param {number} ms @param {number} wakeOnInput */
  syn_js_sleep: function(ms, wakeOnInput) {
    if (wakeOnInput && document.hidden) ms = Math.max(ms, 1000);
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      var finish = function() {
        if (Module.synWake === finish) Module.synWake = null;
        clearTimeout(timer);
        if (!Module.synGameGone) wakeUp();
      };
      if (wakeOnInput) Module.synWake = finish;
      timer = setTimeout(finish, ms);
    });
  },
  // Input arrived: a sleep that waits for it ends once the page's handler is done.
  syn_js_wake: function() {
    var wake = Module.synWake;
    Module.synWake = null;
    if (wake) Promise.resolve().then(wake);
  },
  /** @param {number} exitCode @param {number} textScreen */
  syn_js_program_ended: function(exitCode, textScreen) {
    Module.synPage.programEnded(exitCode, UTF8ToString(textScreen));
  },
});
