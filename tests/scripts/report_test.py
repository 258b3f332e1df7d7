"""scripts/report.py on small fixtures: each report is one page with its plots, counts what it should,
and refuses a bad input line by file and line."""
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import report  # noqa: E402


def write_lines(path, rows):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("".join(json.dumps(r) + "\n" for r in rows), encoding="utf-8")


def event(session, service, kind, name, **fields):
    return {"session": str(session), "time": 1.0, "service": service, "kind": kind, "name": name, "fields": fields}


def table_row(page, caption, heading):
    """The cells of the row headed HEADING in the page's table captioned CAPTION."""
    table = page[page.index(f"{caption}</h3>"):]
    row = table[table.index(f"<th>{heading}</th>"):].split("</tr>")[0]
    return [cell.split("</td>")[0] for cell in row.split("<td>")[1:]]


class BalanceReport(unittest.TestCase):
    def test_counts_reached_failures_and_writes_one_page_with_its_plots(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            lines = tmp / "lines.jsonl"
            write_lines(lines, [
                {"level": 0, "outcome": "completed", "cause": None, "reached": 16, "par": 16, "seconds": 22.5,
                 "seed": 1, "aimError": 0},
                {"level": 0, "outcome": "completed", "cause": None, "reached": 8, "par": 16, "seconds": 23.0,
                 "seed": 2, "aimError": 0.5},
                {"level": 1, "outcome": "failed", "cause": "SpikeHit", "reached": 2, "par": 32, "seconds": 9.0,
                 "seed": 2, "aimError": 1.0},
            ])
            page = report.balance(lines, tmp / "out").read_text(encoding="utf-8")
            for plot in ("reached", "failures", "seconds"):
                self.assertTrue((tmp / "out" / f"balance-{plot}.png").stat().st_size > 1000, plot)
            self.assertEqual(page.count("<img "), 3)
            self.assertIn("3 bot runs over 2 levels", page)
            # Level 1: one of its two runs at par; level 2: its one run failed.
            self.assertEqual(table_row(page, "Per level", "1"), ["16", "12.0", "50%", "0", "22.8"])
            self.assertEqual(table_row(page, "Per level", "2"), ["32", "2.0", "0%", "1", "9.0"])

    def test_a_line_without_the_bots_fields_is_refused_by_file_and_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            lines = pathlib.Path(tmp) / "lines.jsonl"
            lines.write_text('{"level": 0}\n', encoding="utf-8")
            with self.assertRaisesRegex(report.ReportError, r"lines.jsonl:1: missing \"outcome\""):
                report.balance(lines, tmp)


class TelemetryReport(unittest.TestCase):
    def test_funnel_drop_off_adverts_and_rewarded_pickups_from_sessions_of_two_players(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            for player, completes in (("a", 2), ("b", 1)):
                progression = [event(1, "progression_analytics", "progression", "Mode_2048_Start_Level_1")]
                for level in range(1, completes + 1):
                    progression.append(event(1, "progression_analytics", "progression",
                                             f"Mode_2048_Complete_Level_{level}"))
                    progression.append(event(1, "progression_analytics", "progression",
                                             f"Mode_2048_Start_Level_{level + 1}"))
                progression.append(event(1, "progression_analytics", "progression",
                                         f"Mode_2048_Failed_Level_{completes + 1}_SpikeHit"))
                progression.append(event(1, "progression_analytics", "ad", "", action="show", ad_type="banner"))
                write_lines(tmp / player / "progression_analytics.jsonl", progression)
                # A skin bought in the gallery is a rewarded video too, but no pickup.
                write_lines(tmp / player / "event_reporting.jsonl",
                            [event(1, "event_reporting", "report", "M_2048_Magnet_Ramp_Rwrd_LvlNum_1"),
                             event(1, "event_reporting", "report", "M_Infinity_Pick_BallSkin_Ramp_Rwrd_Ad"),
                             event(1, "event_reporting", "report", "BallSkin_Buy_Rwrd_Ad_BallNum_3")])
            page = report.telemetry(tmp, tmp / "out").read_text(encoding="utf-8")
            self.assertIn("from 2 sessions", page)
            for plot in ("funnel", "dropoff", "adverts", "pickups"):
                self.assertTrue((tmp / "out" / f"telemetry-{plot}.png").exists(), plot)
            # Level 2: both players started it, one completed it, one failed at its spikes.
            self.assertEqual(table_row(page, "Funnel per level", "2"), ["2", "1", "1"])
            self.assertEqual([table_row(page, "Rewarded pickups taken", pickup) for pickup in
                              ("magnet, levels", "skin, levels", "magnet, endless", "skin, endless")],
                             [["2"], ["0"], ["0"], ["2"]])

    def test_a_folder_without_telemetry_and_a_bad_line_are_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            with self.assertRaisesRegex(report.ReportError, "no .jsonl telemetry files"):
                report.telemetry(tmp, tmp / "out")
            (tmp / "x.jsonl").write_text('{"session": "1"}\nnot json\n', encoding="utf-8")
            with self.assertRaisesRegex(report.ReportError, r"x.jsonl:2: not a JSON object"):
                report.telemetry(tmp, tmp / "out")


if __name__ == "__main__":
    unittest.main()
