// The game's calls into its page (web/shell.html sets the Module.tk* members). Under node,
// where there is no page, each falls back to what a lone desktop run would do.
mergeInto(LibraryManager.library, {
  // SDL built from its own sources expects these, which emscripten's SDL port would add.
  tk_web_started__deps: ['$autoResumeAudioContext', '$dynCall'],
  tk_web_started: function() {
    if (Module['tkStarted']) Module['tkStarted']();
  },
  tk_web_finished: function(code) {
    if (Module['tkFinished']) Module['tkFinished'](code);
  },
  tk_web_saved: function() {
    if (Module['tkSaved']) Module['tkSaved']();
  },
  tk_web_has_save_lock: function() {
    return Module['tkHasSaveLock'] === false ? 0 : 1;
  },
  // Drawable pixels at each edge: left, right, bottom, top.
  tk_web_safe_insets: function(out) {
    var insets = Module['tkSafeInsets'] ? Module['tkSafeInsets']() : [0, 0, 0, 0];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = insets[i];
  },
});
