// The official JavaScript DynamoDB client as a second client in interop tests:
//   node interop.js get ENDPOINT TABLE KEY_JSON    prints the item (attribute format) or null
//   node interop.js put ENDPOINT TABLE ITEM_JSON   writes the item
'use strict';
const { DynamoDBClient, GetItemCommand, PutItemCommand } = require('@aws-sdk/client-dynamodb');

async function main() {
  const [command, endpoint, TableName, json] = process.argv.slice(2);
  const client = new DynamoDBClient({
    region: 'eu-central-1', endpoint, credentials: { accessKeyId: 'local', secretAccessKey: 'local' },
  });
  if (command === 'get') {
    const { Item } = await client.send(new GetItemCommand({ TableName, Key: JSON.parse(json), ConsistentRead: true }));
    console.log(JSON.stringify(Item || null));
  } else if (command === 'put') {
    await client.send(new PutItemCommand({ TableName, Item: JSON.parse(json) }));
    console.log('ok');
  } else {
    throw new Error(`unknown command ${command}`);
  }
  client.destroy();
}

main().catch((error) => { console.error(String(error)); process.exit(1); });
