// Serves the built page on localhost, compressed as a web server would send it.
//   node web/serve.js PAGE_DIR [PORT [HOST]]   (PORT 0: any free one; HOST 127.0.0.1 unless
//                                               given: 0.0.0.0 lets phones on the network in)
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
};

function serve(root, port, host = "127.0.0.1") {
  root = path.resolve(root);
  const gzipped = new Map();  // file -> {mtime, body}: each file compressed once
  const server = http.createServer((req, res) => {
    let rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404).end("not found\n"); return; }
      // Kept by the browser but asked again each time: an unchanged file is a short 304, so the
      // service worker's copy of what the page has just fetched costs no second download.
      const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
      const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                        "Cache-Control": "no-cache", "ETag": etag };
      if (req.headers["if-none-match"] === etag) { res.writeHead(304, headers).end(); return; }
      if (!/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        res.writeHead(200, headers);
        fs.createReadStream(file).pipe(res);
        return;
      }
      let z = gzipped.get(file);
      if (!z || z.mtime !== st.mtimeMs) {
        z = { mtime: st.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
        gzipped.set(file, z);
      }
      headers["Content-Encoding"] = "gzip";
      headers["Content-Length"] = z.body.length;
      res.writeHead(200, headers);
      res.end(z.body);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || "build/web/page";
  const port = Number(process.argv[3] || 8080);
  const host = process.argv[4] || "127.0.0.1";
  serve(root, port, host).then((s) => {
    console.log(`serving ${root} on http://${host === "127.0.0.1" ? "localhost" : host}:${s.address().port}/ (Ctrl+C stops)`);
    // Browsers count only localhost as secure without HTTPS: elsewhere there is no service
    // worker, so no installing and no playing offline.
    if (!["127.0.0.1", "localhost", "::1"].includes(host)) {
      console.log("note: on another device the game plays, but installing it (and playing offline) needs HTTPS:" +
                  " put this behind a reverse proxy with a certificate (tools/README.md, \"The browser build\")");
    }
  });
}
