// Plays the web build in headless Chromium over the DevTools protocol (a pipe, no port):
// node page_test.mjs URL_BASE OUT_DIR. Loads ?replay=level1.replay&frames=400&trace=1 in a
// fresh profile, waits for the run to end and its progress to reach the browser's storage,
// saves the canvas as OUT_DIR/result.png and the trace as OUT_DIR/trace.jsonl, then loads the
// page again without a replay and reads what progress it found, then asks for a replay that
// is not the page's. Prints one JSON line with what it saw; the shell test checks it.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [base, out] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), "tumblepot-chromium-"));
const browser = spawn("chromium", [
  "--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
  "--remote-debugging-pipe", `--user-data-dir=${profile}`, "--window-size=360,660",
  "--no-first-run", "--disable-background-timer-throttling", "--disable-renderer-backgrounding", "about:blank",
], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
let stderr = "";
browser.stderr.on("data", (d) => { stderr += d; });

let nextId = 1, buffer = "";
const pending = new Map();
browser.stdio[4].on("data", (chunk) => {
  buffer += chunk;
  for (let end; (end = buffer.indexOf("\0")) >= 0; buffer = buffer.slice(end + 1)) {
    const msg = JSON.parse(buffer.slice(0, end));
    if (msg.id && pending.has(msg.id)) {
      const { resolve, reject } = pending.get(msg.id);
      pending.delete(msg.id);
      msg.error ? reject(new Error(JSON.stringify(msg.error))) : resolve(msg.result);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function evaluate(session, expression) {
  const r = await send("Runtime.evaluate", { expression, returnByValue: true }, session);
  return r.result.value;
}
/// Polls the page's status until `done` says so; fails after `seconds`.
async function waitFor(session, done, seconds, failureExpected = false) {
  for (const until = Date.now() + seconds * 1000; Date.now() < until; await sleep(100)) {
    const s = await evaluate(session, "typeof Module === 'object' ? Module.tumblepotStatus : null");
    if (s && s.phase === "failed" && !failureExpected) throw new Error("the page failed: " + s.error);
    if (s && done(s)) return s;
  }
  throw new Error(`the page did not get there in ${seconds} s: ` +
                  JSON.stringify(await evaluate(session, "typeof Module === 'object' ? Module.tumblepotStatus : null")));
}

let code = 0;
try {
  const { targetId } = await send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
  await send("Page.enable", {}, sessionId);
  const started = Date.now();
  await send("Page.navigate", { url: `${base}?replay=level1.replay&frames=400&trace=1` }, sessionId);
  const played = await waitFor(sessionId, (s) => s.phase === "over" && s.persisted, 120);
  const seconds = (Date.now() - started) / 1000;
  const [x, y, w, h] = played.viewport;
  const dpr = await evaluate(sessionId, "window.devicePixelRatio");
  const css = await evaluate(sessionId, "[document.getElementById('canvas').clientHeight, innerHeight]");
  // The viewport is in drawing-buffer pixels from the bottom-left; the clip is in CSS pixels.
  const shot = await send("Page.captureScreenshot", {
    format: "png", clip: { x: x / dpr, y: (css[0] * dpr - y - h) / dpr, width: w / dpr, height: h / dpr, scale: 1 },
  }, sessionId);
  writeFileSync(join(out, "result.png"), Buffer.from(shot.data, "base64"));
  writeFileSync(join(out, "trace.jsonl"), (await evaluate(sessionId, "Module.tumblepotTrace()")) ?? "");

  await send("Page.navigate", { url: base }, sessionId);
  const reloaded = await waitFor(sessionId, (s) => s.phase === "playing" && s.firstFrameMs > 0, 60);
  // A replay outside the page's own is refused, and the page says which parameter.
  await send("Page.navigate", { url: `${base}?replay=..%2Ftumblepot.js` }, sessionId);
  const refused = await waitFor(sessionId, (s) => s.phase === "failed", 60, true);
  console.log(JSON.stringify({ played, reloaded, refused, replaySeconds: seconds }));
} catch (e) {
  console.error("page test: " + e.message);
  if (stderr) console.error(stderr.split("\n").slice(-20).join("\n"));
  code = 1;
} finally {
  browser.kill();
  await sleep(200);
  rmSync(profile, { recursive: true, force: true });
}
process.exit(code);
