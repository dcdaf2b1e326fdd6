// A stand-in for a Cognito identity pool with unauthenticated identities, for local play and
// tests: it answers GetId and GetCredentialsForIdentity in the service's wire format and hands
// out random credentials, which the local DynamoDB server accepts without checking.
'use strict';
const http = require('http');
const crypto = require('crypto');

function createCognitoStandin({ poolId, credentialSeconds = 3600 }) {
  const region = poolId.split(':')[0];
  const identities = new Set();
  // How many times each call was answered, for tests of when the game asks again.
  const counts = { GetId: 0, GetCredentialsForIdentity: 0 };
  const fail = (res, type, message) => {
    res.writeHead(400, { 'Content-Type': 'application/x-amz-json-1.1' });
    res.end(JSON.stringify({ __type: type, message }));
  };
  const answer = (res, body) => {
    res.writeHead(200, { 'Content-Type': 'application/x-amz-json-1.1' });
    res.end(JSON.stringify(body));
  };
  const operations = {
    GetId(req, res) {
      if (req.IdentityPoolId !== poolId) {
        return fail(res, 'ResourceNotFoundException', `IdentityPool '${req.IdentityPoolId}' not found.`);
      }
      const id = `${region}:${crypto.randomUUID()}`;
      identities.add(id);
      answer(res, { IdentityId: id });
    },
    GetCredentialsForIdentity(req, res) {
      if (!identities.has(req.IdentityId)) {
        return fail(res, 'ResourceNotFoundException', `Identity '${req.IdentityId}' not found.`);
      }
      answer(res, {
        IdentityId: req.IdentityId,
        Credentials: {
          AccessKeyId: 'ASIA' + crypto.randomBytes(8).toString('hex').toUpperCase(),
          SecretKey: crypto.randomBytes(30).toString('base64'),
          SessionToken: crypto.randomBytes(48).toString('base64'),
          Expiration: Math.floor(Date.now() / 1000) + credentialSeconds,
        },
      });
    },
  };
  return http.createServer((req, res) => {
    let body = '';
    req.on('data', (chunk) => { body += chunk; });
    req.on('end', () => {
      if (req.url === '/stats') return answer(res, counts);
      const target = req.headers['x-amz-target'] || '';
      const operation = operations[target.replace(/^AWSCognitoIdentityService\./, '')];
      if (req.method !== 'POST' || !target.startsWith('AWSCognitoIdentityService.') || !operation) {
        return fail(res, 'UnknownOperationException', `unknown operation ${target}`);
      }
      if (!(req.headers['content-type'] || '').startsWith('application/x-amz-json-1.1')) {
        return fail(res, 'SerializationException', 'Content-Type must be application/x-amz-json-1.1');
      }
      let parsed;
      try { parsed = JSON.parse(body); } catch (e) { return fail(res, 'SerializationException', e.message); }
      counts[target.replace(/^AWSCognitoIdentityService\./, '')] += 1;
      operation(parsed, res);
    });
  });
}

module.exports = { createCognitoStandin };
