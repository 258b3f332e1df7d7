"""The two reports a studio reads, each one HTML page with its plots (also written as PNG files).

balance: the bot's lines of a batch of runs (one JSON object a line, as `numroll bot` prints them, the
    run's seed and aim error added): for every level the reached number against par, failures by cause
    and the time to finish.
telemetry: a folder of JSON-lines telemetry (one or many sessions, files found in any subfolder; the
    game's files or the collector's day files), or the collector's ClickHouse table (the same figures,
    worked out by ClickHouse): the funnel per level (starts, failures by cause, completions), where
    players drop off, adverts shown per session by format and rewarded pickups taken.

Run through scripts/report, which builds the game and plays the batch for the balance report.
"""
import argparse
import base64
import contextlib
import html
import io
import json
import math
import pathlib
import re
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import pandas as pd  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402


class ReportError(Exception):
    pass


def read_lines(path):
    """JSON objects, one a line; a bad line is refused with the file and line number."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            try:
                value = json.loads(line)
            except json.JSONDecodeError as e:
                raise ReportError(f"{path}:{number}: not a JSON object ({e.msg})") from None
            if not isinstance(value, dict):
                raise ReportError(f"{path}:{number}: expected a JSON object")
            rows.append(value)
    return rows


PAGE = """<!doctype html><html><head><meta charset="utf-8"><title>{title}</title><style>
body{{font-family:sans-serif;max-width:1000px;margin:2em auto;color:#222}}
img{{max-width:100%}}
table.t{{border-collapse:collapse;font-size:90%}}
table.t td,table.t th{{padding:2px 8px;border-bottom:1px solid #ddd;text-align:right}}
</style></head><body><h1>{title}</h1>
{body}
</body></html>
"""


class Page:
    """One HTML page, the same head and style for every report; each plot is embedded and also saved as a
    PNG beside it."""

    def __init__(self, title, out_dir, stem):
        self.title, self.out_dir, self.stem = title, pathlib.Path(out_dir), stem
        self.parts = []
        self.out_dir.mkdir(parents=True, exist_ok=True)

    def text(self, markup):
        self.parts.append(markup)

    def table(self, frame, caption):
        self.parts.append(f"<h3>{html.escape(caption)}</h3>" + frame.to_html(border=0, classes="t"))

    @contextlib.contextmanager
    def plot(self, name, caption, title, height=3.5, xlabel=None, ylabel=None, counts=None):
        """Yields the axes of one plot, then titles it and adds it to the page as STEM-NAME.png. The axis
        named by `counts` ("x" or "y") counts runs, sessions or events: whole-number ticks only."""
        fig, ax = plt.subplots(figsize=(10, height))
        try:
            yield ax
            ax.set_title(title)
            if counts:
                getattr(ax, f"{counts}axis").set_major_locator(MaxNLocator(integer=True))
            if xlabel:
                ax.set_xlabel(xlabel)
            if ylabel:
                ax.set_ylabel(ylabel)
            buffer = io.BytesIO()
            fig.savefig(buffer, format="png", dpi=110, bbox_inches="tight")
        finally:
            plt.close(fig)
        (self.out_dir / f"{self.stem}-{name}.png").write_bytes(buffer.getvalue())
        data = base64.b64encode(buffer.getvalue()).decode("ascii")
        self.parts.append(f'<figure><img alt="{html.escape(caption)}" src="data:image/png;base64,{data}">'
                          f"<figcaption>{html.escape(caption)}</figcaption></figure>")

    def write(self):
        path = self.out_dir / f"{self.stem}.html"
        path.write_text(PAGE.format(title=html.escape(self.title), body="\n".join(self.parts)), encoding="utf-8")
        return path


def say_nothing(ax, message):
    """An empty plot that says why, so a page keeps the same plots whatever the batch held."""
    ax.text(0.5, 0.5, message, ha="center", va="center", transform=ax.transAxes)


def log2(series):
    return series.map(lambda v: math.log2(v) if isinstance(v, (int, float)) and v and v > 0 else float("nan"))


def balance(lines_file, out_dir):
    rows = read_lines(lines_file)
    if not rows:
        raise ReportError(f"{lines_file}: no bot runs")
    for i, row in enumerate(rows, 1):
        for key in ("level", "outcome", "reached", "par", "seconds", "seed", "aimError"):
            if key not in row:
                raise ReportError(f"{lines_file}:{i}: missing \"{key}\" (is it a line of numroll bot?)")
    runs = pd.DataFrame([{k: r[k] for k in ("level", "outcome", "cause", "reached", "par", "seconds", "seed",
                                            "aimError")} for r in rows])
    runs["level"] = runs["level"].astype(int) + 1  # rows to the numbers players see
    runs["cause"] = runs["cause"].fillna("")
    runs["hand"] = runs["aimError"].map(lambda e: "steady" if e == 0 else f"aim error {e:g}")
    hands = sorted(runs["hand"].unique(), key=lambda h: (h != "steady", h))
    page = Page("numroll balance report", out_dir, "balance")
    page.text(f"<p>{len(runs)} bot runs over {runs['level'].nunique()} levels, seeds "
              f"{', '.join(str(s) for s in sorted(runs['seed'].unique()))}; hands: {', '.join(hands)}. "
              "The steady hand is the reference player whose runs set each level's par.</p>")

    levels = sorted(runs["level"].unique())
    with page.plot("reached", "The number each run brought to the finale, against the level's par",
                   "Reached number against par", height=4.5, xlabel="level", ylabel="ball number") as ax:
        par = runs.groupby("level")["par"].first()
        ax.step(levels, log2(par.reindex(levels)), where="mid", color="black", label="par")
        for k, hand in enumerate(hands):
            mine = runs[runs["hand"] == hand]
            jitter = (k - (len(hands) - 1) / 2) * 0.18
            ax.scatter(mine["level"] + jitter, log2(mine["reached"]), s=18, alpha=0.7, label=f"reached, {hand}")
        ax.set_yticks(range(1, 12), [str(2 ** i) for i in range(1, 12)])
        ax.set_xticks(levels)
        ax.legend(fontsize=8)

    failed = runs[runs["outcome"] != "completed"]
    with page.plot("failures", "Failed runs per level by cause, every hand together", "Failures by cause",
                   xlabel="level", ylabel="failed runs", counts="y") as ax:
        if failed.empty:
            say_nothing(ax, "no run failed")
        else:
            counts = failed.groupby(["level", "cause"]).size().unstack(fill_value=0).reindex(levels, fill_value=0)
            counts.plot.bar(stacked=True, ax=ax, width=0.8)
            ax.legend(fontsize=8, title="cause")

    done = runs[runs["outcome"] == "completed"]
    with page.plot("seconds", "Time to finish the completed runs",
                   "Time to finish: from the run's start to the completion screen", xlabel="level",
                   ylabel="seconds") as ax:
        ax.boxplot([done[done["level"] == lv]["seconds"] for lv in levels], positions=levels, widths=0.6)

    summary = runs.groupby("level").agg(
        par=("par", "first"),
        reachedMedian=("reached", "median"),
        atPar=("reached", lambda r: f"{(r >= runs.loc[r.index, 'par']).mean():.0%}"),
        failed=("outcome", lambda o: int((o != "completed").sum())),
        secondsMedian=("seconds", lambda s: round(s.median(), 1)),
    )
    page.table(summary, "Per level")
    return page.write()


TELEMETRY_PROGRESSION = re.compile(r"^Mode_(?P<mode>2048|Infinity)_(?P<step>Start|Complete|Failed)_Level_"
                                   r"(?P<level>\d+)(?:_(?P<cause>[A-Za-z]+))?$")
# The events a pickup's paid reward reports (the level mode's end with the level number), by what a reader
# calls the pickup.
REWARDED_PICKUPS = {
    "magnet, levels": re.compile(r"^M_2048_Magnet_Ramp_Rwrd_LvlNum_\d+$"),
    "skin, levels": re.compile(r"^M_2048_BallSkin_Ramp_Rwrd_Ad_LvlNum_\d+$"),
    "magnet, endless": re.compile(r"^M_Infinity_Magnit_Ramp_Rwrd_Ad$"),
    "skin, endless": re.compile(r"^M_Infinity_Pick_BallSkin_Ramp_Rwrd_Ad$"),
}


TELEMETRY_SQL_PROGRESSION = (r"^Mode_(2048|Infinity)_(Start|Complete|Failed)_Level_(\d+)(_[A-Za-z]+)?$")


def telemetry_frame(folder):
    """Every event of a folder: the game's JSON-lines files (`*.jsonl`, sessions told apart by their folder)
    or the collector's day files (`*.ndjson`, sessions told apart by their install id)."""
    folder = pathlib.Path(folder)
    if not folder.is_dir():
        raise ReportError(f"{folder}: not a folder")
    files = sorted([*folder.rglob("*.jsonl"), *folder.rglob("*.ndjson")])
    if not files:
        raise ReportError(f"{folder}: no .jsonl telemetry files in it (nor the collector's .ndjson)")
    events = []
    seen = set()
    for file in files:
        for i, e in enumerate(read_lines(file), 1):
            for key in ("session", "service", "kind", "name"):
                if key not in e:
                    raise ReportError(f"{file}:{i}: missing \"{key}\" (is it a telemetry file?)")
            if "install_id" in e:
                # The collector keeps each event once; a copy of its files may still repeat one.
                if e.get("event_id") in seen:
                    continue
                seen.add(e.get("event_id"))
                session = f"{e['install_id']}#{e['session']}"
            else:
                # Sessions are numbered per telemetry folder; the folder tells apart runs of many players.
                session = f"{file.parent.relative_to(folder)}#{e['session']}"
            events.append({"session": session, "service": e["service"], "kind": e["kind"], "name": e["name"],
                           "fields": e.get("fields") or {}})
    return pd.DataFrame(events, columns=["session", "service", "kind", "name", "fields"]), len(files)


def figures_from_frame(frame, files):
    """What the telemetry report shows, worked out from the events themselves."""
    progress = frame[(frame["service"] == "progression_analytics") & (frame["kind"] == "progression")]
    steps = progress["name"].str.extract(TELEMETRY_PROGRESSION).dropna(subset=["step"])
    steps["level"] = steps["level"].astype(int)
    steps["cause"] = steps["cause"].fillna("")
    steps["session"] = progress.loc[steps.index, "session"]
    levels_mode = steps[steps["mode"] == "2048"]
    counts = levels_mode.groupby(["level", "step", "cause"]).size().rename("n").reset_index()
    sessions = pd.Index(frame["session"].unique())
    last = levels_mode[levels_mode["step"] == "Complete"].groupby("session")["level"].max()

    ads = frame[(frame["service"] == "progression_analytics") & (frame["kind"] == "ad")]
    ads = ads[ads["fields"].map(lambda f: f.get("action") == "show")]
    ads = ads.assign(format=ads["fields"].map(lambda f: f.get("ad_type", "?")))
    shown = ads.groupby(["session", "format"]).size().rename("n").reset_index()

    reported = frame[frame["service"] == "event_reporting"]["name"]
    taken = pd.Series({label: int(reported.str.match(event).sum()) for label, event in REWARDED_PICKUPS.items()})
    return {"events": len(frame), "sessions": sessions, "files": files, "steps": counts,
            "completed": last, "shown": shown, "taken": taken}


def sql_text(text):
    """A text as a ClickHouse string literal."""
    return "'" + text.replace("\\", "\\\\").replace("'", "\\'") + "'"


def clickhouse_query(url, sql):
    """Rows of a query on ClickHouse's HTTP interface, as dictionaries."""
    import urllib.error
    import urllib.request
    request = urllib.request.Request(url.rstrip("/") + "/", data=(sql + " FORMAT JSONEachRow").encode(), method="POST")
    try:
        with urllib.request.urlopen(request, timeout=600) as answer:
            return [json.loads(line) for line in answer.read().decode().splitlines() if line]
    except urllib.error.HTTPError as e:
        raise ReportError(f"ClickHouse at {url} refused a query: {e.read().decode()[:300]}") from None
    except urllib.error.URLError as e:
        raise ReportError(f"ClickHouse at {url} cannot be reached: {e.reason}") from None


def figures_from_clickhouse(url, table):
    """The same figures, worked out by ClickHouse over the collector's table (each event id once)."""
    if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)?", table):
        raise ReportError(f"--clickhouse-table: expected NAME or DB.NAME, got '{table}'")
    unique = (f"(SELECT event_id, any(install_id) AS install_id, any(session) AS session, any(service) AS service, "
              f"any(kind) AS kind, any(name) AS name, any(fields) AS fields FROM {table} GROUP BY event_id)")
    session = "concat(install_id, '#', session)"
    levels = (f"SELECT {session} AS s, toUInt32(extract(name, '_Level_([0-9]+)')) AS level, "
              f"extract(name, '^Mode_(?:2048|Infinity)_([A-Za-z]+)_Level_') AS step, "
              f"extract(name, '_Level_[0-9]+_([A-Za-z]+)$') AS cause FROM {unique} "
              f"WHERE service = 'progression_analytics' AND kind = 'progression' "
              f"AND match(name, {sql_text(TELEMETRY_SQL_PROGRESSION)}) "
              f"AND extract(name, '^Mode_(2048|Infinity)_') = '2048'")
    total = clickhouse_query(url, f"SELECT count() AS events FROM {unique}")[0]["events"]
    sessions = pd.Index([r["s"] for r in clickhouse_query(url, f"SELECT DISTINCT {session} AS s FROM {unique}")])
    steps = pd.DataFrame(clickhouse_query(url, f"SELECT level, step, cause, count() AS n FROM ({levels}) "
                                               f"GROUP BY level, step, cause"), columns=["level", "step", "cause", "n"])
    completed = clickhouse_query(url, f"SELECT s, max(level) AS level FROM ({levels}) WHERE step = 'Complete' GROUP BY s")
    shown = pd.DataFrame(clickhouse_query(
        url, f"SELECT {session} AS session, if(position(fields, '\"ad_type\":') > 0, "
             f"visitParamExtractString(fields, 'ad_type'), '?') AS format, count() AS n FROM {unique} "
             f"WHERE service = 'progression_analytics' AND kind = 'ad' "
             f"AND visitParamExtractString(fields, 'action') = 'show' GROUP BY session, format"),
        columns=["session", "format", "n"])
    matches = ", ".join(f"countIf(match(name, {sql_text(event.pattern)})) AS c{i}"
                        for i, event in enumerate(REWARDED_PICKUPS.values()))
    counted = clickhouse_query(url, f"SELECT {matches} FROM {unique} WHERE service = 'event_reporting'")[0]
    taken = pd.Series({label: int(counted[f"c{i}"]) for i, label in enumerate(REWARDED_PICKUPS)})
    for frame in (steps, shown):
        frame["n"] = frame["n"].astype(int)
    steps["level"] = steps["level"].astype(int)
    return {"events": int(total), "sessions": sessions, "files": None, "steps": steps,
            "completed": pd.Series({r["s"]: int(r["level"]) for r in completed}, dtype=int), "shown": shown,
            "taken": taken}


def funnel_table(figures):
    """Starts, failures by cause and completions of each level of the level mode."""
    steps = figures["steps"]
    if steps.empty:
        return pd.DataFrame()
    by = lambda step: steps[steps["step"] == step].groupby("level")["n"].sum()  # noqa: E731
    funnel = pd.DataFrame({"starts": by("Start"), "completions": by("Complete")})
    failed = steps[steps["step"] == "Failed"]
    causes = failed.pivot_table(index="level", columns="cause", values="n", aggfunc="sum", fill_value=0)
    causes.columns = [f"failed: {c}" for c in causes.columns]
    return funnel.join(causes, how="outer").fillna(0).astype(int).sort_index()


def adverts_table(figures):
    shown = figures["shown"]
    per_session = shown.pivot_table(index="session", columns="format", values="n", aggfunc="sum", fill_value=0)
    per_session.columns.name = "format"
    return per_session.reindex(figures["sessions"], fill_value=0).astype(int)


def telemetry(folder, out_dir, clickhouse=None, table="numroll.events"):
    if clickhouse:
        figures = figures_from_clickhouse(clickhouse, table)
        source = f"from ClickHouse ({table})"
    else:
        figures = figures_from_frame(*telemetry_frame(folder))
        source = f"in {figures['files']} files"
    page = Page("numroll telemetry report", out_dir, "telemetry")
    page.text(f"<p>{figures['events']} events from {len(figures['sessions'])} sessions {html.escape(source)}.</p>")

    funnel = funnel_table(figures)
    if funnel.empty:
        page.text("<p>No level-mode progression events.</p>")
    else:
        with page.plot("funnel", "Starts, failures by cause and completions of each level",
                       "Funnel per level: starts, failures by cause, completions", height=4, xlabel="level",
                       ylabel="events", counts="y") as ax:
            x = funnel.index.to_numpy()
            ax.bar(x - 0.27, funnel["starts"], width=0.27, label="starts", color="#9bb7d4")
            bottom = pd.Series(0, index=funnel.index)
            for column in [c for c in funnel.columns if c.startswith("failed: ")]:
                ax.bar(x, funnel[column], width=0.27, bottom=bottom, label=column)
                bottom = bottom + funnel[column]
            ax.bar(x + 0.27, funnel["completions"], width=0.27, label="completions", color="#6fbf73")
            ax.set_xticks(x)
            ax.legend(fontsize=8)

        # Where players stop: the furthest level each session completed.
        stopped = pd.Series(0, index=figures["sessions"]).add(figures["completed"], fill_value=0).astype(int)
        with page.plot("dropoff", "Sessions by the furthest level they completed", "Where players drop off",
                       xlabel="levels completed in the session (0: none)", ylabel="sessions", counts="y") as ax:
            counts = stopped.value_counts().reindex(range(0, stopped.max() + 1), fill_value=0)
            ax.bar(counts.index, counts.values, color="#d48a8a")
            ax.set_xticks(counts.index)
        page.table(funnel, "Funnel per level")

    per_session = adverts_table(figures)
    with page.plot("adverts", "Adverts shown per session, by format", "Adverts shown per session, by format",
                   ylabel="adverts shown in a session", counts="y") as ax:
        if per_session.empty or per_session.to_numpy().sum() == 0:
            say_nothing(ax, "no advert shown")
        else:
            per_session.plot.box(ax=ax)
    if not per_session.empty:
        page.table(per_session.describe().loc[["mean", "min", "max"]].round(2), "Adverts per session")

    taken = figures["taken"]
    with page.plot("pickups", "Rewarded pickups whose video paid its reward", "Rewarded pickups taken", height=3,
                   xlabel="rewards paid", counts="x") as ax:
        if taken.sum() == 0:
            say_nothing(ax, "no rewarded pickup taken")
        else:
            ax.barh(taken.index, taken.values, color="#c9a0dc")
    page.table(taken.to_frame("rewards paid"), "Rewarded pickups taken")
    return page.write()


def main(argv):
    parser = argparse.ArgumentParser(prog="scripts/report")
    sub = parser.add_subparsers(dest="report", required=True)
    b = sub.add_parser("balance", help="the balance report from a file of bot lines")
    b.add_argument("lines")
    b.add_argument("--out", default="docs")
    t = sub.add_parser("telemetry", help="the telemetry report from a folder of telemetry")
    t.add_argument("folder", nargs="?")
    t.add_argument("--out", default="docs")
    t.add_argument("--clickhouse", help="run the queries on ClickHouse's HTTP interface at this address")
    t.add_argument("--clickhouse-table", default="numroll.events")
    args = parser.parse_args(argv)
    if args.report == "telemetry" and not args.folder and not args.clickhouse:
        parser.error("telemetry needs a folder or --clickhouse URL")
    try:
        page = (balance(args.lines, args.out) if args.report == "balance"
                else telemetry(args.folder, args.out, args.clickhouse, args.clickhouse_table))
    except (ReportError, OSError) as e:
        print(f"report: {e}", file=sys.stderr)
        return 1
    print(page)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
