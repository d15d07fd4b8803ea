// Serves a built page folder on 127.0.0.1 only: `node serve.mjs FOLDER [PORT]` (port 0 or
// none: any free one). Prints "serving http://127.0.0.1:PORT/" once it listens. GET and HEAD
// of files inside FOLDER only; nothing outside it is ever read.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, resolve, sep } from "node:path";

const root = resolve(process.argv[2] ?? ".");
const port = Number(process.argv[3] ?? 0);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
};

const server = createServer((req, res) => {
  if (req.method !== "GET" && req.method !== "HEAD") { res.writeHead(405).end(); return; }
  let path;
  try { path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname); } catch { res.writeHead(400).end(); return; }
  const file = resolve(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (file !== root && !file.startsWith(root + sep)) { res.writeHead(403).end(); return; }
  let size;
  try { const st = statSync(file); if (!st.isFile()) throw new Error(); size = st.size; } catch { res.writeHead(404).end(); return; }
  // A rebuilt game is fetched again rather than mixed with a cached half.
  res.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream", "Content-Length": size,
                       "Cache-Control": "no-cache" });
  if (req.method === "HEAD") { res.end(); return; }
  createReadStream(file).pipe(res);
});
server.listen(port, "127.0.0.1", () => console.log(`serving http://127.0.0.1:${server.address().port}/`));
