// Loads the game into the canvas: a progress bar while its data comes, a plain message when the
// browser cannot run it. Arguments for the game may come in the address: ?args=--seed%201
'use strict';

const status = document.getElementById('status');
const progress = document.getElementById('progress');
const loading = document.getElementById('loading');
const message = document.getElementById('message');
const notice = document.getElementById('notice');

function fail(text) {
  loading.hidden = true;
  message.textContent = text;
  message.hidden = false;
}

function gameArguments() {
  const args = new URLSearchParams(location.search).get('args');
  return args ? args.split(' ').filter((a) => a.length > 0) : [];
}

// Emscripten reports the download as "Downloading data... (done/total)".
function showStatus(text) {
  const bytes = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
  if (bytes) {
    progress.max = Number(bytes[2]);
    progress.value = Number(bytes[1]);
    status.textContent = 'Loading…';
  } else if (text) {
    status.textContent = text;
  }
}

if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
  fail('This browser cannot run WebAssembly, which Tickforge needs. ' +
    'Please open the page in a current browser, or turn WebAssembly on.');
} else {
  if (!window.AudioContext && !window.webkitAudioContext) {
    notice.textContent = 'This browser has no Web Audio: Tickforge plays without sound.';
    notice.hidden = false;
  }
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: gameArguments(),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: showStatus,
    onRuntimeInitialized: () => {
      loading.hidden = true;
    },
    onAbort: (what) => {
      console.error('Tickforge stopped:', what);
      fail('Tickforge stopped unexpectedly. Reload the page to play again.');
    },
  };
  const script = document.createElement('script');
  script.src = 'tickforge.js';
  script.onerror = () => fail('The game could not be downloaded. Check the connection and reload the page.');
  document.body.appendChild(script);
}
