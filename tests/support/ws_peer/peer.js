// A scripted WebSocket server for the socket tests. It listens on 127.0.0.1 on a free port and
// prints one JSON event per line on stdout; the test drives it with one JSON command per line on
// stdin, each answered by {"ev":"ack","n":<command number>} once carried out.
//
// usage: node peer.js [--tls cert.pem key.pem]
//
// Commands:
//   {"op":"handshake","mode":"accept"|"refuse"|"drop"|"hang"}   what an upgrade request meets
//   {"op":"pong","on":true}          answer every action-0 frame with {"a":0,"id":<same id>}
//   {"op":"rpc","action":N,"data":<json>,"skip":k,"user":"<id>","action201":M}
//                                    answer RPC frames of action N (after ignoring k of them)
//                                    with {"a":201,"id":<id>,"u":<sender or user>,"data":<data>}
//                                    "close":k closes the connection (code 1011) on each of
//                                    the first k matching frames instead of answering them
//   {"op":"rpcClear"}                forget every RPC rule
//   {"op":"send","text":"..."} | {"op":"send","hex":"..."}      to the latest connection
//   {"op":"burst","text":"...","count":n}                       n text frames at once
//   {"op":"close","code":1000} | {"op":"terminate"}             the latest connection
// Events: listening (port), connect (conn, url), refused (url), text (conn, text), binary (conn,
// hex), close (conn, code).
'use strict';

const fs = require('fs');
const http = require('http');
const https = require('https');
const readline = require('readline');
const { WebSocketServer } = require('ws');

function emit(event) { process.stdout.write(JSON.stringify(event) + '\n'); }

const args = process.argv.slice(2);
let server;
if (args[0] === '--tls') {
  server = https.createServer({ cert: fs.readFileSync(args[1]), key: fs.readFileSync(args[2]) });
} else {
  server = http.createServer();
}
server.on('request', (req, res) => { res.writeHead(404); res.end(); });

const wss = new WebSocketServer({ noServer: true, maxPayload: 64 * 1024 * 1024 });
let handshake = 'accept';
let pong = false;
let rpcRules = [];
const connections = [];
const hanging = [];

server.on('upgrade', (req, socket, head) => {
  socket.on('error', () => {});
  if (handshake === 'refuse') {
    emit({ ev: 'refused', url: req.url });
    socket.end('HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n');
    return;
  }
  if (handshake === 'drop') {
    emit({ ev: 'refused', url: req.url });
    socket.destroy();
    return;
  }
  if (handshake === 'hang') {
    emit({ ev: 'refused', url: req.url });
    hanging.push(socket);
    return;
  }
  wss.handleUpgrade(req, socket, head, (ws) => {
    const conn = connections.length;
    connections.push(ws);
    emit({ ev: 'connect', conn, url: req.url });
    ws.on('message', (data, isBinary) => {
      if (isBinary) {
        emit({ ev: 'binary', conn, hex: Buffer.from(data).toString('hex') });
        return;
      }
      const text = data.toString('utf8');
      emit({ ev: 'text', conn, text });
      answer(ws, text);
    });
    ws.on('close', (code) => emit({ ev: 'close', conn, code }));
    ws.on('error', () => {});
  });
});

function answer(ws, text) {
  let frame;
  try { frame = JSON.parse(text); } catch (e) { return; }
  if (frame === null || typeof frame !== 'object') return;
  if (pong && frame.a === 0) {
    ws.send(JSON.stringify({ a: 0, id: frame.id }));
    return;
  }
  if (frame.isRPC !== 1) return;
  for (const rule of rpcRules) {
    if (rule.action !== frame.a) continue;
    if (rule.skip > 0) { rule.skip -= 1; return; }
    if (rule.close > 0) { rule.close -= 1; ws.close(1011); return; }
    const reply = { a: rule.action201 === undefined ? 201 : rule.action201, id: frame.id,
                    u: rule.user === undefined ? frame.u : rule.user };
    if (rule.data !== undefined) reply.data = rule.data;
    ws.send(JSON.stringify(reply));
    return;
  }
}

function latest() { return connections[connections.length - 1]; }

function run(command) {
  switch (command.op) {
    case 'handshake': handshake = command.mode; break;
    case 'pong': pong = !!command.on; break;
    case 'rpc': rpcRules.push({ ...command, skip: command.skip || 0, close: command.close || 0 }); break;
    case 'rpcClear': rpcRules = []; break;
    case 'send': {
      const ws = latest();
      if (!ws) break;
      if (command.hex !== undefined) ws.send(Buffer.from(command.hex, 'hex'), { binary: true });
      else ws.send(command.text);
      break;
    }
    case 'burst': {
      const ws = latest();
      if (!ws) break;
      for (let i = 0; i < command.count; i += 1) ws.send(command.text);
      break;
    }
    case 'close': { const ws = latest(); if (ws) ws.close(command.code || 1000); break; }
    case 'terminate': { const ws = latest(); if (ws) ws.terminate(); break; }
    default: emit({ ev: 'error', text: 'unknown op ' + command.op });
  }
}

let commandNumber = 0;
readline.createInterface({ input: process.stdin }).on('line', (line) => {
  commandNumber += 1;
  try { run(JSON.parse(line)); } catch (e) { emit({ ev: 'error', text: String(e) }); }
  emit({ ev: 'ack', n: commandNumber });
});
process.stdin.on('end', () => process.exit(0));

server.listen(0, '127.0.0.1', () => emit({ ev: 'listening', port: server.address().port }));
