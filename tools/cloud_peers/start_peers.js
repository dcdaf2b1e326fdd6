// Starts the local cloud for play and tests on free loopback ports: a DynamoDB-compatible
// server (dynalite, in memory), the Cognito stand-in and the fault servers; creates the game's
// tables and writes two files into the folder given as the first argument:
//   cloud.json  the game's cloud settings (pass it with --cloud, or copy it into the data folder)
//   peers.json  every server's address, for the tests
// Then it runs until it is sent SIGTERM or SIGINT, or until the process named by the second
// argument (the script that started it) has gone, so no server outlives its test run.
'use strict';
const fs = require('fs');
const path = require('path');
const net = require('net');
const dynalite = require('dynalite');
const { DynamoDBClient, CreateTableCommand, DescribeTableCommand } = require('@aws-sdk/client-dynamodb');
const { createCognitoStandin } = require('./cognito_standin');
const { createFaultServer } = require('./fault_server');

const region = 'eu-central-1';
const poolId = `${region}:00000000-0000-4000-8000-000000000000`;
const recordTable = (TableName) => ({
  TableName,
  AttributeDefinitions: [{ AttributeName: 'socialID', AttributeType: 'S' }],
  KeySchema: [{ AttributeName: 'socialID', KeyType: 'HASH' }],
  BillingMode: 'PAY_PER_REQUEST',
});
// One item per leaderboard and player; the index orders a board by score, so its best scores
// are one Query and a player's rank one counting Query.
const leaderboardTable = {
  TableName: 'Pebbletreks_Leaderboards',
  AttributeDefinitions: [
    { AttributeName: 'board', AttributeType: 'S' },
    { AttributeName: 'playerId', AttributeType: 'S' },
    { AttributeName: 'score', AttributeType: 'N' },
  ],
  KeySchema: [
    { AttributeName: 'board', KeyType: 'HASH' },
    { AttributeName: 'playerId', KeyType: 'RANGE' },
  ],
  GlobalSecondaryIndexes: [{
    IndexName: 'ByScore',
    KeySchema: [
      { AttributeName: 'board', KeyType: 'HASH' },
      { AttributeName: 'score', KeyType: 'RANGE' },
    ],
    Projection: { ProjectionType: 'ALL' },
  }],
  BillingMode: 'PAY_PER_REQUEST',
};
const tables = [
  recordTable('Pebbletreks_PlayerData'), recordTable('Pebbletreks_SocialData'), leaderboardTable,
];

const listen = (server) => new Promise((resolve, reject) => {
  server.once('error', reject);
  server.listen(0, '127.0.0.1', () => resolve(`http://127.0.0.1:${server.address().port}`));
});

// A port on which nothing listens, for the refused-connection case.
const closedPort = () => new Promise((resolve) => {
  const probe = net.createServer();
  probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(`http://127.0.0.1:${port}`));
  });
});

async function createTables(endpoint) {
  const client = new DynamoDBClient({
    region, endpoint, credentials: { accessKeyId: 'local', secretAccessKey: 'local' },
  });
  for (const table of tables) {
    const { TableName } = table;
    await client.send(new CreateTableCommand(table));
    for (;;) {
      const { Table } = await client.send(new DescribeTableCommand({ TableName }));
      if (Table.TableStatus === 'ACTIVE') break;
      await new Promise((r) => setTimeout(r, 20));
    }
  }
  client.destroy();
}

async function main() {
  const folder = process.argv[2];
  if (!folder) {
    console.error('usage: node start_peers.js FOLDER [PARENT_PID]');
    process.exit(2);
  }
  fs.mkdirSync(folder, { recursive: true });
  const servers = {
    dynamodb: dynalite({ createTableMs: 0, deleteTableMs: 0, updateTableMs: 0 }),
    cognito: createCognitoStandin({ poolId }),
    // The same as cognito, for the one test that counts the calls it answers: the shared one
    // also answers the other tests running at the same time.
    cognitoCounted: createCognitoStandin({ poolId }),
    // Credentials that expire within the client's renewal margin, so every call renews them.
    cognitoShort: createCognitoStandin({ poolId, credentialSeconds: 200 }),
    error500: createFaultServer('error500'),
    throttle: createFaultServer('throttle'),
    slow: createFaultServer('slow'),
  };
  const peers = { region, identityPoolId: poolId };
  for (const [name, server] of Object.entries(servers)) peers[name] = await listen(server);
  peers.refused = await closedPort();
  await createTables(peers.dynamodb);
  const cloud = {
    region, identityPoolId: poolId, dynamodbEndpoint: peers.dynamodb, cognitoEndpoint: peers.cognito,
  };
  fs.writeFileSync(path.join(folder, 'cloud.json'), JSON.stringify(cloud, null, 2) + '\n');
  fs.writeFileSync(path.join(folder, 'peers.json'), JSON.stringify(peers, null, 2) + '\n');
  console.log(`local cloud ready: DynamoDB ${peers.dynamodb}, Cognito ${peers.cognito}; settings in ${path.join(folder, 'cloud.json')}`);
  const stop = () => {
    for (const server of Object.values(servers)) server.close();
    process.exit(0);
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  const parent = Number(process.argv[3] || 0);
  if (parent > 0) {
    setInterval(() => {
      try { process.kill(parent, 0); } catch (e) { stop(); }
    }, 1000);
  }
}

main().catch((error) => {
  console.error(`the local cloud could not start: ${error.stack || error}`);
  process.exit(1);
});
