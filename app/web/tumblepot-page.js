// Runs before the game's script: hands the page's query parameters to main as name=value
// arguments, reads the persistent storage in before main starts, and shows what the game
// reports. The game's state for tests is Module.tumblepotStatus.
"use strict";
var Module = {
  canvas: document.getElementById("canvas"),
  arguments: Array.from(new URLSearchParams(window.location.search), ([name, value]) => name + "=" + value),
  tumblepotStatus: { phase: "loading" },
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  preRun: [],
};
Module.preRun.push(function () {
  // Stored settings and saved models live in IndexedDB; main waits until they are read in.
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("tumblepot-storage");
  FS.syncfs(true, function (error) {
    if (error) console.error("tumblepot: the browser's storage cannot be read: " + error);
    removeRunDependency("tumblepot-storage");
  });
});
Module.onRuntimeInitialized = function () {
  document.getElementById("message").textContent = "";
};
// The trace of a run with ?trace=1, one JSON line per logic frame (for tests).
Module.tumblepotTrace = function () {
  try { return FS.readFile("/tmp/trace.jsonl", { encoding: "utf8" }); } catch (e) { return null; }
};
// Animation frames stop for a hidden page: what is stored is saved now.
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden" && Module["_TumblepotPageHidden"]) Module["_TumblepotPageHidden"]();
});
window.addEventListener("pagehide", function () {
  if (Module["_TumblepotPageHidden"]) Module["_TumblepotPageHidden"]();
});
new MutationObserver(function () {
  var s = Module.tumblepotStatus;
  if (s && s.phase === "failed") document.getElementById("message").textContent = "Tumblepot cannot start: " + s.error;
}).observe(document.body, { attributes: true, attributeFilter: ["data-phase"] });
