// Serves a built site folder on 127.0.0.1: node serve.mjs DIR [PORT]
// Prints the address once it listens. Port 0 takes a free one. A file with a
// precompressed copy beside it (FILE.br, FILE.gz, as scripts/web writes them)
// is sent as that copy when the request accepts its encoding (brotli first),
// with the original's type; every answer varies by Accept-Encoding.
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";

// The encodings of the precompressed copies, best first: [token, suffix].
const encodings = [["br", ".br"], ["gzip", ".gz"]];

// The codings a request accepts (q=0 refuses one; "*" accepts the rest).
function accepted(header) {
  const out = new Map();
  for (const part of String(header || "").split(",")) {
    const [token, ...params] = part.trim().toLowerCase().split(";");
    if (!token) continue;
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    out.set(token, q ? Number(q[1]) : 1);
  }
  return (coding) => (out.has(coding) ? out.get(coding) > 0 : (out.get("*") || 0) > 0);
}

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".mp3": "audio/mpeg",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

export function serve(root, port = 0, host = "127.0.0.1") {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      let file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) {
        res.writeHead(403).end();
        return;
      }
      if ((await stat(file).catch(() => null))?.isDirectory()) file = join(file, "index.html");
      // The copies themselves have no address, and the original decides whether there is such a file.
      if (encodings.some(([, suffix]) => file.endsWith(suffix)) || !(await stat(file)).isFile()) {
        throw Object.assign(new Error(), {code: "ENOENT"});
      }
      const accepts = accepted(req.headers["accept-encoding"]);
      let coding = null;
      let sent = file;
      for (const [token, suffix] of encodings) {
        if (accepts(token) && (await stat(file + suffix).catch(() => null))?.isFile()) {
          coding = token;
          sent = file + suffix;
          break;
        }
      }
      const {size, mtimeMs} = await stat(sent);
      const headers = {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
        Vary: "Accept-Encoding",
        // One validator per copy, so that a browser asking again hears "not modified".
        ETag: `"${size.toString(36)}-${Math.floor(mtimeMs).toString(36)}${coding ? "-" + coding : ""}"`,
      };
      if (String(req.headers["if-none-match"] || "").split(/\s*,\s*/).includes(headers.ETag)) {
        res.writeHead(304, headers).end();
        return;
      }
      const body = await readFile(sent);
      if (coding) headers["Content-Encoding"] = coding;
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch (e) {
      res.writeHead(e && e.code === "ENOENT" ? 404 : 500, {"Content-Type": "text/plain"}).end(String(e && e.code));
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node serve.mjs DIR [PORT]");
    process.exit(2);
  }
  serve(dir, Number(port || 8080))
    .then((server) => {
      const {port: actual} = server.address();
      console.log(`scripts/web: serving http://127.0.0.1:${actual}/ (Ctrl-C stops)`);
    })
    .catch((e) => {
      console.error(`scripts/web: cannot serve on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    });
}
