// ClickHouse servers on loopback for tests and benchmarks: each in a folder of its own, on free ports,
// all named as the shards of the cluster "numroll"; stop() ends them and removes their folders.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const SERVER = '/usr/sbin/clickhouse-server'; // Debian's

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => { const { port } = server.address(); server.close(() => resolve(port)); });
  });
}

function config(dir, ports, shards) {
  const replicas = shards.map((tcp) => `<shard><replica><host>127.0.0.1</host><port>${tcp}</port></replica></shard>`).join('');
  return `<?xml version="1.0"?>
<yandex>
  <logger><level>warning</level><log>${dir}/server.log</log><errorlog>${dir}/error.log</errorlog><console>0</console></logger>
  <listen_host>127.0.0.1</listen_host>
  <http_port>${ports.http}</http_port>
  <tcp_port>${ports.tcp}</tcp_port>
  <path>${dir}/data/</path>
  <tmp_path>${dir}/tmp/</tmp_path>
  <user_files_path>${dir}/user_files/</user_files_path>
  <format_schema_path>${dir}/format_schemas/</format_schema_path>
  <users_config>${dir}/users.xml</users_config>
  <default_profile>default</default_profile>
  <default_database>default</default_database>
  <mark_cache_size>268435456</mark_cache_size>
  <max_concurrent_queries>20</max_concurrent_queries>
  <remote_servers><numroll>${replicas}</numroll></remote_servers>
</yandex>
`;
}

// Loopback only, no password: these servers hold test data and live for one test.
const USERS = `<?xml version="1.0"?>
<yandex>
  <profiles><default><max_memory_usage>2000000000</max_memory_usage></default></profiles>
  <users><default><password></password><networks><ip>127.0.0.1</ip></networks><profile>default</profile><quota>default</quota></default></users>
  <quotas><default></default></quotas>
</yandex>
`;

export async function query(url, sql) {
  const answer = await fetch(`${url}/`, { method: 'POST', body: sql });
  const text = await answer.text();
  if (!answer.ok) throw new Error(`ClickHouse at ${url}: ${text.slice(0, 400)}`);
  return text;
}

// A free port found here may be taken by another process's connection before the server binds it; then
// the servers are started again on new ports.
export async function startServers(count) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await startOnce(count);
    } catch (e) {
      if (attempt >= 5 || !/Address already in use/.test(e.message)) throw e;
    }
  }
}

async function startOnce(count) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'numroll-clickhouse-'));
  const ports = [];
  for (let i = 0; i < count; i++) ports.push({ http: await freePort(), tcp: await freePort() });
  const children = [];
  const stop = async () => {
    await Promise.all(children.map((child) => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode) return resolve();
      child.once('exit', resolve);
      child.kill('SIGTERM');
      setTimeout(() => child.kill('SIGKILL'), 15000).unref();
    })));
    fs.rmSync(root, { recursive: true, force: true });
  };
  try {
    for (let i = 0; i < count; i++) {
      const dir = path.join(root, `server${i + 1}`);
      fs.mkdirSync(dir, { recursive: true });
      fs.writeFileSync(path.join(dir, 'users.xml'), USERS);
      fs.writeFileSync(path.join(dir, 'config.xml'), config(dir, ports[i], ports.map((p) => p.tcp)));
      const child = spawn(SERVER, [`--config-file=${path.join(dir, 'config.xml')}`], { stdio: 'ignore' });
      children.push(child);
    }
    const urls = ports.map((p) => `http://127.0.0.1:${p.http}`);
    for (const [i, url] of urls.entries()) {
      for (let tries = 0; ; tries++) {
        if (children[i].exitCode !== null) {
          const log = path.join(root, `server${i + 1}`, 'error.log');
          throw new Error(`ClickHouse server ${i + 1} ended at start: ${fs.existsSync(log) ? fs.readFileSync(log, 'utf8').slice(-800) : ''}`);
        }
        try { if ((await fetch(`${url}/ping`)).ok) break; } catch { /* not up yet */ }
        if (tries > 300) throw new Error(`ClickHouse server ${i + 1} did not answer in 30 s`);
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    return { urls, stop };
  } catch (e) {
    await stop();
    throw e;
  }
}

// Runs a file of statements separated by ';' (comments and blank lines allowed).
export async function runSchema(url, file) {
  const text = fs.readFileSync(file, 'utf8').replace(/--[^\n]*/g, '');
  for (const statement of text.split(';').map((s) => s.trim()).filter(Boolean)) await query(url, statement);
}
