// Servers that fail the way a real cloud sometimes does, so that the game's handling of each
// failure can be tested: an internal error, throttling, and an answer that comes too late.
'use strict';
const http = require('http');

function createFaultServer(kind, { delayMs = 2000 } = {}) {
  return http.createServer((req, res) => {
    req.resume();
    req.on('end', () => {
      const send = (status, body) => {
        res.writeHead(status, { 'Content-Type': 'application/x-amz-json-1.0' });
        res.end(JSON.stringify(body));
      };
      if (kind === 'error500') {
        send(500, { __type: 'com.amazonaws.dynamodb.v20120810#InternalServerError', message: 'Internal server error' });
      } else if (kind === 'throttle') {
        send(400, { __type: 'com.amazon.coral.availability#ThrottlingException', message: 'Rate of requests exceeds the allowed throughput.' });
      } else {
        setTimeout(() => send(200, {}), delayMs).unref();
      }
    });
  });
}

module.exports = { createFaultServer };
