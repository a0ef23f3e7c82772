// The game's data folder lives in the browser's IndexedDB. Linked in before the game's own code: it
// loads the stored files before main() starts and stores them again after every change, so a file
// the game has renamed into place is kept as the game's atomic write promises, even if the page
// closes a moment later.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const root = '/data';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  ENV.XDG_DATA_HOME = root; // the game's default data folder: /data/tickforge

  let running = false;
  let again = false;
  let queued = false;
  // One store at a time; changes made while one runs go into the next. All of a frame's changes go
  // into one store (one IndexedDB transaction), started once the frame has returned.
  const store = () => {
    queued = false;
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, (error) => {
      running = false;
      if (error) console.warn('Could not store the game data:', error);
      if (again) {
        again = false;
        store();
      }
    });
  };
  const changed = (path) => {
    if (queued || !PATH_FS.resolve(path).startsWith(root + '/')) return;
    queued = true;
    queueMicrotask(store);
  };
  for (const name of ['rename', 'unlink', 'rmdir']) {
    const original = FS[name];
    FS[name] = (path, ...rest) => {
      const result = original(path, ...rest);
      changed(path);
      return result;
    };
  }

  addRunDependency('stored-data');
  FS.syncfs(true, (error) => {
    if (error) console.warn('Could not load the stored game data:', error);
    removeRunDependency('stored-data');
  });
});
