// SDL2 built from source (not emscripten's port) calls these two runtime
// helpers; this entry only pulls them into the page's JS.
mergeInto(LibraryManager.library, {
  qr_sdl_runtime_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  qr_sdl_runtime_support: function() {},
});
