-- The same table on a cluster: on every shard a local ReplacingMergeTree table, and numroll.events a
-- Distributed table over them, sharded by the event id, so every copy of an event lands on the same
-- shard and is kept once there. Run on each server; the cluster "numroll" is named in its configuration.
CREATE DATABASE IF NOT EXISTS numroll;

CREATE TABLE IF NOT EXISTS numroll.events_local
(
    event_id String,
    install_id String,
    session String,
    seq UInt64,
    client_time UInt64,
    time Nullable(Float64),
    service String,
    kind String,
    name String,
    fields String,
    received_at UInt64
)
ENGINE = ReplacingMergeTree()
PARTITION BY toYYYYMM(toDate(intDiv(received_at, 1000)))
ORDER BY event_id;

CREATE TABLE IF NOT EXISTS numroll.events AS numroll.events_local
ENGINE = Distributed(numroll, numroll, events_local, sipHash64(event_id));
