#!/usr/bin/env python3
"""Writes data/sample/feed/: a GTFS feed of our own for the sample city, from its three files.

Every station of the sample becomes a stop (stops a transfer point joins share a parent
station), placed by a small spring layout so that neighbours lie about a kilometre apart.
The railway's lines run explicit trips; the subway and the private railway run by
frequencies.txt. Weekdays and weekends have services of their own, and one Monday holiday
swaps them through calendar_dates.txt. Run it again after changing the sample's files.
Then scripts/make-sample-timetable.sh remakes the sample's NUVA.TTB from the feed.
"""
import csv
import hashlib
import math
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SAMPLE = os.path.join(ROOT, "data", "sample")
OUT = os.path.join(SAMPLE, "feed")
CENTRE = (43.06, 141.35)  # an invented city needs a place on the globe; the north suits it
STEP_METRES = 1100.0
HOLIDAY = "20270111"  # a Monday: weekend timetable


def records(name):
    with open(os.path.join(SAMPLE, name), "rb") as f:
        text = f.read().decode("cp932")
    for line in text.splitlines():
        line = line.strip()
        if line:
            yield line


def read_lines():
    lines = []
    for rec in records("NUVA.EKI"):
        fields = rec.split(",")
        loop = fields[-1] == "//"
        stations = [s for s in fields[2:] if s not in ("/", "//")]
        lines.append({"operator": fields[0], "name": fields[1], "stations": stations, "loop": loop})
    return lines


def read_transfer_points(lines):
    index = {(l["operator"], l["name"]): i for i, l in enumerate(lines)}
    points = []
    for rec in records("NUVA.CHG"):
        branches = rec.rstrip("/").rstrip(",").split(",+,")
        point = []
        for b in branches:
            op, line, station = b.split(",")[:3]
            li = index[(op, line)]
            point.append((li, lines[li]["stations"].index(station)))
        points.append(point)
    return points


def stable(text, modulo):
    return int(hashlib.sha256(text.encode()).hexdigest(), 16) % modulo


def layout(groups, edges):
    rng = random.Random(932)
    pos = [[rng.uniform(-5, 5), rng.uniform(-5, 5)] for _ in groups]
    n = len(groups)
    for it in range(400):
        t = 0.3 * (1 - it / 400) + 0.01
        force = [[0.0, 0.0] for _ in range(n)]
        for i in range(n):
            for j in range(i + 1, n):
                dx, dy = pos[i][0] - pos[j][0], pos[i][1] - pos[j][1]
                d2 = dx * dx + dy * dy + 1e-6
                f = 1.0 / d2
                force[i][0] += dx * f; force[i][1] += dy * f
                force[j][0] -= dx * f; force[j][1] -= dy * f
        for a, b in edges:
            dx, dy = pos[a][0] - pos[b][0], pos[a][1] - pos[b][1]
            d = math.sqrt(dx * dx + dy * dy) + 1e-6
            f = (d - 1.0)
            force[a][0] -= dx / d * f; force[a][1] -= dy / d * f
            force[b][0] += dx / d * f; force[b][1] += dy / d * f
        for i in range(n):
            fx, fy = force[i]
            m = math.sqrt(fx * fx + fy * fy) + 1e-9
            step = min(m, t)
            pos[i][0] += fx / m * step; pos[i][1] += fy / m * step
    return pos


def hms(seconds):
    return "%02d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)


def main():
    lines = read_lines()
    points = read_transfer_points(lines)
    group_of = {}
    groups = []
    for point in points:
        ids = {group_of[b] for b in point if b in group_of}
        if ids:
            g = min(ids)
        else:
            g = len(groups)
            groups.append(lines[point[0][0]]["stations"][point[0][1]])
        for b in point:
            group_of[b] = g
    for li, l in enumerate(lines):
        for si, s in enumerate(l["stations"]):
            if (li, si) not in group_of:
                group_of[(li, si)] = len(groups)
                groups.append(s)
    edges = set()
    for li, l in enumerate(lines):
        seq = [group_of[(li, si)] for si in range(len(l["stations"]))]
        if l["loop"]:
            seq.append(seq[0])
        for a, b in zip(seq, seq[1:]):
            if a != b:
                edges.add((min(a, b), max(a, b)))
    pos = layout(groups, sorted(edges))
    metres_lat = 111_320.0
    metres_lon = 111_320.0 * math.cos(math.radians(CENTRE[0]))

    def coordinates(g):
        x, y = pos[g]
        return (CENTRE[0] + y * STEP_METRES / metres_lat, CENTRE[1] + x * STEP_METRES / metres_lon)

    os.makedirs(OUT, exist_ok=True)

    def table(name, header, rows):
        with open(os.path.join(OUT, name), "w", newline="", encoding="utf-8") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(header)
            w.writerows(rows)

    operators = sorted({l["operator"] for l in lines}, key=[l["operator"] for l in lines].index)
    agency_id = {op: "A%d" % (i + 1) for i, op in enumerate(operators)}
    table("agency.txt", ["agency_id", "agency_name", "agency_url", "agency_timezone", "agency_lang"],
          [[agency_id[op], op, "https://example.invalid/%s" % agency_id[op], "Asia/Tokyo", "ja"]
           for op in operators])

    stop_rows = []
    stop_id = {}
    for g, name in enumerate(groups):
        lat, lon = coordinates(g)
        stop_rows.append(["P%03d" % g, name, "%.6f" % lat, "%.6f" % lon, "1", ""])
    for li, l in enumerate(lines):
        for si, s in enumerate(l["stations"]):
            g = group_of[(li, si)]
            lat, lon = coordinates(g)
            # A line's platform a few metres from its station's centre, so changes are walks of a few
            # metres where a feed would have them.
            angle = stable("%d" % li, 360) * math.pi / 180
            lat += 40 * math.sin(angle) / metres_lat
            lon += 40 * math.cos(angle) / metres_lon
            sid = "L%02dS%02d" % (li + 1, si + 1)
            stop_id[(li, si)] = sid
            stop_rows.append([sid, s, "%.6f" % lat, "%.6f" % lon, "0", "P%03d" % g])
    table("stops.txt", ["stop_id", "stop_name", "stop_lat", "stop_lon", "location_type", "parent_station"],
          stop_rows)

    rail = {"北辰旅客鉄道": 2, "汐風電鉄": 2, "瑞波市交通局": 1}
    table("routes.txt", ["route_id", "agency_id", "route_short_name", "route_long_name", "route_type"],
          [["R%02d" % (li + 1), agency_id[l["operator"]], l["name"], "", rail[l["operator"]]]
           for li, l in enumerate(lines)])

    table("calendar.txt", ["service_id", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                           "sunday", "start_date", "end_date"],
          [["WEEKDAY", 1, 1, 1, 1, 1, 0, 0, "20260401", "20280331"],
           ["WEEKEND", 0, 0, 0, 0, 0, 1, 1, "20260401", "20280331"]])
    table("calendar_dates.txt", ["service_id", "date", "exception_type"],
          [["WEEKDAY", HOLIDAY, 2], ["WEEKEND", HOLIDAY, 1]])

    trips, stop_times, frequencies = [], [], []

    def run_seconds(li, a, b):
        return 90 + stable("%d:%s:%s" % (li, a, b), 91)

    for li, l in enumerate(lines):
        n = len(l["stations"])
        explicit = l["operator"] == "北辰旅客鉄道"
        directions = [list(range(n)), list(reversed(range(n)))]
        if l["loop"]:
            directions = [list(range(n)) + [0], [0] + list(reversed(range(1, n))) + [0]]
        for d, order in enumerate(directions):
            headsign = l["stations"][order[-1]] if not l["loop"] else ("外回り" if d == 0 else "内回り")
            profile = []
            t = 0
            for k, si in enumerate(order):
                if k:
                    t += run_seconds(li, l["stations"][order[k - 1]], l["stations"][si])
                arrive = t
                if 0 < k < len(order) - 1:
                    t += 30
                profile.append((si, arrive, t))
            for service, first, last, headway in (("WEEKDAY", 5 * 3600 + 30 * 60, 24 * 3600 + 20 * 60, 720),
                                                  ("WEEKEND", 6 * 3600, 24 * 3600, 900)):
                offset = stable(l["name"] + str(d), headway // 60) * 60
                if explicit:
                    starts = range(first + offset, last + 1, headway)
                else:
                    starts = [first + offset]
                for start in starts:
                    tid = "T%02d%d%s%s" % (li + 1, d, service[0] + service[4], hms(start).replace(":", "")[:4])
                    trips.append(["R%02d" % (li + 1), service, tid, headsign, d])
                    for k, (si, arrive, depart) in enumerate(profile):
                        stop_times.append([tid, hms(start + arrive), hms(start + depart),
                                           stop_id[(li, si)], k + 1])
                    if not explicit:
                        frequencies.append([tid, hms(start), hms(last), headway, 1])

    table("trips.txt", ["route_id", "service_id", "trip_id", "trip_headsign", "direction_id"], trips)
    table("stop_times.txt", ["trip_id", "arrival_time", "departure_time", "stop_id", "stop_sequence"],
          stop_times)
    table("frequencies.txt", ["trip_id", "start_time", "end_time", "headway_secs", "exact_times"], frequencies)
    # The private railway's 汐風瑞波 is a long corridor from the railway's platforms at 瑞波.
    tr = []
    for li, l in enumerate(lines):
        for si, s in enumerate(l["stations"]):
            if s == "汐風瑞波":
                for lj, m in enumerate(lines):
                    if m["operator"] == "北辰旅客鉄道" and "瑞波" in m["stations"]:
                        sj = m["stations"].index("瑞波")
                        tr.append([stop_id[(li, si)], stop_id[(lj, sj)], 2, 300])
                        tr.append([stop_id[(lj, sj)], stop_id[(li, si)], 2, 300])
    table("transfers.txt", ["from_stop_id", "to_stop_id", "transfer_type", "min_transfer_time"], tr)
    table("feed_info.txt", ["feed_publisher_name", "feed_publisher_url", "feed_lang", "feed_version"],
          [["Sorvela", "https://example.invalid/sorvela", "ja", "sample-1"]])
    print("%d stops, %d trips, %d stop times, %d frequencies" %
          (len(stop_rows), len(trips), len(stop_times), len(frequencies)), file=sys.stderr)


if __name__ == "__main__":
    main()
