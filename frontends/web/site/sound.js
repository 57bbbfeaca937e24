// The PC speaker: a square wave switched on and off at the game's times.
// Browsers allow sound only after a gesture of the player's. While silent
// for a while the audio is suspended: a running audio context renders its
// silence without end, which costs the processor more than the whole game
// waiting for a key.
'use strict';

window.Syn = window.Syn || {};
Syn.sound = (function () {
  const kAudioDelayS = 0.03;  // tones are scheduled this far ahead of the audio clock
  const kTonePeak = 0.25;     // as the window plays it
  const kToneRampS = 0.0003;
  const kSuspendAfterMs = 2000;

  let audio = null, oscillator = null, gain = null, lastToneS = 0, suspendTimer = 0;

  function start() {
    if (audio) return;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    oscillator = audio.createOscillator();  // a square wave the browser band-limits
    oscillator.type = 'square';
    gain = audio.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    suspendSoon();
  }
  function suspendSoon() {
    clearTimeout(suspendTimer);
    suspendTimer = setTimeout(() => {
      if (audio && audio.currentTime >= lastToneS) audio.suspend();
      else suspendSoon();
    }, kSuspendAfterMs);
  }

  function tone(freqHz, leadS) {
    if (!audio) return;
    if (audio.state === 'suspended') audio.resume();
    const at = Math.max(audio.currentTime + kAudioDelayS + leadS, lastToneS);
    lastToneS = at;
    if (freqHz > 0) oscillator.frequency.setValueAtTime(freqHz, at);
    gain.gain.setTargetAtTime(freqHz > 0 ? kTonePeak : 0, at, kToneRampS / 3);
    if (freqHz === 0) suspendSoon();
    else clearTimeout(suspendTimer);
  }

  function silence() {
    if (!audio) return;
    gain.gain.cancelScheduledValues(0);
    gain.gain.value = 0;
    suspendSoon();
  }

  return {start, tone, silence};
})();
