-- The collector's table on one ClickHouse server: each event once by its id (ReplacingMergeTree keeps one
-- row per event_id when parts merge; the report's queries count each id once before that).
CREATE DATABASE IF NOT EXISTS numroll;

CREATE TABLE IF NOT EXISTS numroll.events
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
    fields String,      -- the event's fields as JSON text
    received_at UInt64 -- milliseconds since 1970, by the collector's clock
)
ENGINE = ReplacingMergeTree()
PARTITION BY toYYYYMM(toDate(intDiv(received_at, 1000)))
ORDER BY event_id;
