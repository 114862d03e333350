// A relay in front of the site's server for the browser tests: it records the
// requests by path with the status and encoding of each answer, and holds the
// answers to paths a test names until it lets them go.
import {createServer, request} from "node:http";

export async function relay(target) {
  const requests = [];
  const held = [];
  let holding = () => false;
  const server = createServer((req, res) => {
    const path = new URL(req.url, "http://x").pathname;
    const entry = {path, status: 0, encoding: null, bytes: 0, at: Date.now(), done: null};
    requests.push(entry);
    const pass = () => {
      const out = request(
        {host: "127.0.0.1", port: target.address().port, path: req.url, method: req.method, headers: req.headers},
        (answer) => {
          entry.status = answer.statusCode;
          entry.encoding = answer.headers["content-encoding"] || null;
          res.writeHead(answer.statusCode, answer.headers);
          answer.on("data", (chunk) => (entry.bytes += chunk.length));
          answer.on("end", () => (entry.done = Date.now()));
          answer.pipe(res);
        });
      out.on("error", () => res.destroy());
      req.pipe(out);
    };
    if (holding(path)) {
      held.push(pass);
    } else {
      pass();
    }
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    // Answers to paths for which `test` is true wait for release().
    hold(test) {
      holding = test;
    },
    release() {
      holding = () => false;
      for (const pass of held.splice(0)) pass();
    },
    close: () => server.close(),
  };
}
