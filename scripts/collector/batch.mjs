// What the collector takes: a batch is a JSON object {"events":[…]} of 1 to 1,000 events, each with
// its identity and the members of a telemetry line, each of its form. The first fault found is the reason.
const SERVICES = new Set(['progression_analytics', 'event_analytics', 'event_reporting']);
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;
export const MAX_EVENTS = 1000;

const isText = (max) => (v) => typeof v === 'string' && v.length <= max;
const FIELDS = [
  ['event_id', (v) => typeof v === 'string' && UUID.test(v), 'a UUID in lower case'],
  ['install_id', isText(64), 'a text of at most 64 characters'],
  ['session', (v) => typeof v === 'string' && /^[0-9]{1,19}$/.test(v), 'a session number as text'],
  ['seq', (v) => Number.isSafeInteger(v) && v >= 1, 'a whole number from 1'],
  ['client_time', (v) => Number.isSafeInteger(v) && v >= 0, 'milliseconds since 1970'],
  ['time', (v) => v === null || typeof v === 'number', 'a number'],
  ['service', (v) => SERVICES.has(v), 'progression_analytics, event_analytics or event_reporting'],
  ['kind', (v) => typeof v === 'string' && /^[a-z_]{1,32}$/.test(v), 'a kind of event'],
  ['name', isText(4096), 'a text of at most 4,096 characters'],
  ['fields', (v) => v !== null && typeof v === 'object' && !Array.isArray(v), 'an object'],
];

export function checkBatch(buffer) {
  let doc;
  try {
    doc = JSON.parse(buffer.toString('utf8'));
  } catch (e) {
    return { error: `not JSON (${e.message})` };
  }
  if (!doc || typeof doc !== 'object' || Array.isArray(doc)) return { error: 'expected an object {"events":[…]}' };
  const events = doc.events;
  if (!Array.isArray(events)) return { error: 'events: expected an array of events' };
  if (events.length === 0) return { error: 'events: the batch is empty' };
  if (events.length > MAX_EVENTS) return { error: `events: ${events.length} events, more than ${MAX_EVENTS}` };
  for (let i = 0; i < events.length; i++) {
    const e = events[i];
    if (!e || typeof e !== 'object' || Array.isArray(e)) return { error: `events[${i}]: expected an object` };
    for (const [key, valid, form] of FIELDS) {
      if (!(key in e)) return { error: `events[${i}]: missing "${key}"` };
      if (!valid(e[key])) return { error: `events[${i}].${key}: expected ${form}` };
    }
  }
  return { events };
}

// The settings fetch posts {"install_id":…,"app":{…},"user":{…}}.
export function checkSettingsRequest(buffer) {
  let doc;
  try { doc = JSON.parse(buffer.toString('utf8')); } catch { return 'not JSON'; }
  if (!doc || typeof doc !== 'object' || Array.isArray(doc)) return 'expected an object';
  for (const key of ['app', 'user'])
    if (key in doc && (doc[key] === null || typeof doc[key] !== 'object' || Array.isArray(doc[key]))) return `${key}: expected an object`;
  return null;
}
