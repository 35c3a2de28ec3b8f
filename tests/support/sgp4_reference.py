#!/usr/bin/python3
"""Independent look angles and passes of satellites, from python-sgp4 (Debian python3-sgp4).

The published OMM records are propagated by python-sgp4 (WGS-72, "improved" operation mode,
the epoch as days since 1949 December 31 0 h) and turned into azimuth and elevation the usual
way: TEME turned by the IAU 1982 Greenwich mean sidereal time (UT1 = UTC, no polar motion) into
the Earth-fixed frame, the station placed on WGS-84, the range vector taken into the station's
South-East-Zenith frame. No refraction.

  sgp4_reference.py look CSV LAT LON_EAST HEIGHT_M START
        reads "NAME SECONDS" lines and prints "azimuth elevation" (degrees) of satellite NAME
        (the LISTE_NOM column of the OMM CSV file) SECONDS after START (YYYY-MM-DDTHH:MM:SS UTC)
  sgp4_reference.py rate CSV LAT LON_EAST HEIGHT_M START
        reads "NAME SECONDS" lines and prints the range rate (km/s, positive receding) from the
        TEME velocity turned into the Earth-fixed frame (the Earth's turn taken off)
  sgp4_reference.py passes CSV LAT LON_EAST HEIGHT_M START HOURS MIN_ELEVATION NAME...
        prints "NAME aos|los SECONDS" for every crossing of MIN_ELEVATION (degrees) by each
        satellite's elevation within HOURS after START, SECONDS after START to the millisecond
"""
import csv
import math
import sys
from datetime import datetime

try:
    from sgp4 import omm
    from sgp4.api import Satrec, jday
    from sgp4.propagation import gstime
except ImportError:
    sys.exit("sgp4_reference.py: python-sgp4 is missing (Debian python3-sgp4, tools/setup.sh)")

WGS84_A_KM = 6378.137
WGS84_F = 1 / 298.257223563
EARTH_TURN_RAD_S = 7.292115e-5
SCAN_SECONDS = 60  # far shorter than the time between two extrema of a satellite's elevation
RESOLUTION_SECONDS = 0.001


def satellites(path):
    found = {}
    with open(path, newline="", encoding="utf-8-sig") as f:
        for row in csv.DictReader(f):
            sat = Satrec()
            omm.initialize(sat, row)
            found[row["LISTE_NOM"]] = sat
    return found


class Station:
    def __init__(self, lat_deg, lon_east_deg, height_m):
        self.lat = math.radians(lat_deg)
        self.lon = math.radians(lon_east_deg)
        e2 = WGS84_F * (2 - WGS84_F)
        sin_lat, cos_lat = math.sin(self.lat), math.cos(self.lat)
        normal = WGS84_A_KM / math.sqrt(1 - e2 * sin_lat * sin_lat)
        h = height_m / 1000
        self.xyz = ((normal + h) * cos_lat * math.cos(self.lon),
                    (normal + h) * cos_lat * math.sin(self.lon),
                    (normal * (1 - e2) + h) * sin_lat)

    def look(self, teme, jd, fr):
        """Azimuth and elevation, degrees, of a TEME position at a UTC Julian date."""
        theta = gstime(jd + fr)
        x, y, z = teme
        ecef = (x * math.cos(theta) + y * math.sin(theta),
                -x * math.sin(theta) + y * math.cos(theta), z)
        rx, ry, rz = (ecef[k] - self.xyz[k] for k in range(3))
        sin_lat, cos_lat = math.sin(self.lat), math.cos(self.lat)
        sin_lon, cos_lon = math.sin(self.lon), math.cos(self.lon)
        south = sin_lat * cos_lon * rx + sin_lat * sin_lon * ry - cos_lat * rz
        east = -sin_lon * rx + cos_lon * ry
        zenith = cos_lat * cos_lon * rx + cos_lat * sin_lon * ry + sin_lat * rz
        rng = math.sqrt(rx * rx + ry * ry + rz * rz)
        azimuth = math.degrees(math.atan2(east, -south)) % 360
        return azimuth, math.degrees(math.asin(zenith / rng))


    def range_rate(self, teme, velocity, jd, fr):
        """km/s away from the station of a TEME position and velocity at a UTC Julian date."""
        theta = gstime(jd + fr)
        c, s = math.cos(theta), math.sin(theta)
        x, y, z = teme
        vx, vy, vz = velocity
        ecef = (x * c + y * s, -x * s + y * c, z)
        v = (vx * c + vy * s + EARTH_TURN_RAD_S * ecef[1],
             -vx * s + vy * c - EARTH_TURN_RAD_S * ecef[0], vz)
        r = [ecef[k] - self.xyz[k] for k in range(3)]
        return sum(r[k] * v[k] for k in range(3)) / math.sqrt(sum(d * d for d in r))


class Track:
    """One satellite seen from the station, by seconds from a start instant."""

    def __init__(self, sat, station, start):
        self.sat, self.station = sat, station
        t = datetime.strptime(start, "%Y-%m-%dT%H:%M:%S")
        self.jd, self.fr = jday(t.year, t.month, t.day, t.hour, t.minute, t.second)

    def look(self, seconds):
        fr = self.fr + seconds / 86400
        error, position, _ = self.sat.sgp4(self.jd, fr)
        if error:
            sys.exit("sgp4_reference.py: python-sgp4 error %d" % error)
        return self.station.look(position, self.jd, fr)

    def range_rate(self, seconds):
        fr = self.fr + seconds / 86400
        error, position, velocity = self.sat.sgp4(self.jd, fr)
        if error:
            sys.exit("sgp4_reference.py: python-sgp4 error %d" % error)
        return self.station.range_rate(position, velocity, self.jd, fr)

    def elevation(self, seconds):
        return self.look(seconds)[1]


def crossing(above, before, after):
    """The instant between two where above() changes, by halving to the resolution."""
    first = above(before)
    while after - before > RESOLUTION_SECONDS:
        middle = (before + after) / 2
        if above(middle) == first:
            before = middle
        else:
            after = middle
    return (before + after) / 2


def extremum(f, low, high, highest):
    """The instant of the maximum (or minimum) of f between two, by golden section."""
    sign = 1 if highest else -1
    ratio = (math.sqrt(5) - 1) / 2
    a, b = high - ratio * (high - low), low + ratio * (high - low)
    fa, fb = sign * f(a), sign * f(b)
    while high - low > RESOLUTION_SECONDS:
        if fa > fb:
            high, b, fb = b, a, fa
            a = high - ratio * (high - low)
            fa = sign * f(a)
        else:
            low, a, fa = a, b, fb
            b = low + ratio * (high - low)
            fb = sign * f(b)
    return (low + high) / 2


def passes(track, seconds, minimum):
    """(seconds, rising) for every crossing of the minimum elevation within the span."""
    above = lambda t: track.elevation(t) >= minimum
    times = [k * SCAN_SECONDS for k in range(int(seconds // SCAN_SECONDS) + 1)]
    elevations = [track.elevation(t) for t in times]
    found = []
    for k in range(1, len(times)):
        if (elevations[k - 1] >= minimum) != (elevations[k] >= minimum):
            found.append((crossing(above, times[k - 1], times[k]), elevations[k] >= minimum))
    # A pass that rises above the minimum (or a dip below it) between two scanned instants
    # shows as an extremum on the wrong side of it: its two crossings are found around it.
    for k in range(1, len(times) - 1):
        e0, e1, e2 = elevations[k - 1:k + 2]
        peak = e1 >= e0 and e1 >= e2 and e1 < minimum
        dip = e1 <= e0 and e1 <= e2 and e1 >= minimum
        if not (peak or dip):
            continue
        at = extremum(track.elevation, times[k - 1], times[k + 1], peak)
        if (track.elevation(at) >= minimum) == (e1 >= minimum):
            continue
        found.append((crossing(above, times[k - 1], at), peak))
        found.append((crossing(above, at, times[k + 1]), not peak))
    return sorted(found)


def main(argv):
    command, path = argv[1], argv[2]
    station = Station(float(argv[3]), float(argv[4]), float(argv[5]))
    start = argv[6]
    sats = satellites(path)
    if command in ("look", "rate"):
        tracks = {}
        for line in sys.stdin:
            if not line.strip():
                continue
            name, seconds = line.split()
            if name not in tracks:
                tracks[name] = Track(sats[name], station, start)
            if command == "look":
                print("%.6f %.6f" % tracks[name].look(float(seconds)))
            else:
                print("%.6f" % tracks[name].range_rate(float(seconds)))
    elif command == "passes":
        seconds, minimum = float(argv[7]) * 3600, float(argv[8])
        for name in argv[9:]:
            for at, rising in passes(Track(sats[name], station, start), seconds, minimum):
                print("%s %s %.3f" % (name, "aos" if rising else "los", at))
    else:
        sys.exit("sgp4_reference.py: unknown command " + command)


if __name__ == "__main__":
    main(sys.argv)
