// @ts-check
// The PC speaker: a square wave switched on and off at the game's times.
// Browsers allow sound only after a gesture of the player's. After a while
// of silence the audio is closed, and opened again by the next tone: an
// open audio context keeps the browser's audio service running even while
// suspended, which costs the processor more than the whole game waiting
// for a key.
'use strict';

window.Syn = window.Syn || /** @type {SynParts} */ ({});  // each script adds its part
Syn.sound = (function () {
  const kAudioDelayS = 0.03;  // tones are scheduled this far ahead of the audio clock
  const kTonePeak = 0.25;     // as the window plays it
  const kToneRampS = 0.0003;
  const kCloseAfterMs = 2000;

  let allowed = false;  // the player has made a gesture
  /** @type {AudioContext | null} */
  let audio = null;
  /** @type {OscillatorNode} */
  let oscillator;
  /** @type {GainNode} */
  let gain;  // both made with the audio
  let lastToneS = 0, closeTimer = 0;

  function open() {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return false;
    audio = new AudioContext();
    oscillator = audio.createOscillator();  // a square wave the browser band-limits
    oscillator.type = 'square';
    gain = audio.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    lastToneS = 0;
    return true;
  }
  // Closes the audio once the last tone has ended and a while has passed.
  function closeSoon() {
    clearTimeout(closeTimer);
    closeTimer = setTimeout(() => {
      if (!audio) return;
      if (audio.currentTime < lastToneS) {
        closeSoon();
        return;
      }
      audio.close();
      audio = null;
    }, kCloseAfterMs);
  }

  // On a gesture of the player's: sound may play from now on.
  function start() {
    if (allowed) return;
    allowed = true;
    if (open()) closeSoon();
  }

  /** @param {number} freqHz @param {number} leadS */
  function tone(freqHz, leadS) {
    if (!allowed || (!audio && (freqHz === 0 || !open()))) return;
    const at = Math.max(/** @type {AudioContext} */ (audio).currentTime + kAudioDelayS + leadS, lastToneS);
    lastToneS = at;
    if (freqHz > 0) oscillator.frequency.setValueAtTime(freqHz, at);
    gain.gain.setTargetAtTime(freqHz > 0 ? kTonePeak : 0, at, kToneRampS / 3);
    if (freqHz === 0) closeSoon();
    else clearTimeout(closeTimer);
  }

  function silence() {
    if (!audio) return;
    gain.gain.cancelScheduledValues(0);
    gain.gain.value = 0;
    closeSoon();
  }

  return {start, tone, silence};
})();
