#!/usr/bin/python3
"""Independent figures for the Sun and the Moon, from PyEphem (Debian python3-ephem).

  sky_reference.py look     reads "lat lon_east height_m YYYY/MM/DD HH:MM:SS" lines and
                            prints "moon_az moon_el moon_km sun_az sun_el" (degrees, no
                            refraction; the Moon's distance from the Earth's centre)
  sky_reference.py phases Y1 Y2
                            prints "kind YYYY/MM/DD HH:MM:SS" for every principal phase
                            from 1 January Y1 to 1 January Y2 (kind new, first, full, last)
"""
import math
import sys

import ephem


def look():
    for line in sys.stdin:
        if not line.strip():
            continue
        lat, lon, height, day, time = line.split()
        site = ephem.Observer()
        site.lat, site.lon, site.elevation = lat, lon, float(height)
        site.pressure = 0  # geometric elevation: no refraction
        site.date = ephem.Date(day + " " + time)
        moon, sun = ephem.Moon(site), ephem.Sun(site)
        print("%.6f %.6f %.3f %.6f %.6f" % (
            math.degrees(moon.az), math.degrees(moon.alt),
            moon.earth_distance * ephem.meters_per_au / 1000,
            math.degrees(sun.az), math.degrees(sun.alt)))


def phases(first_year, end_year):
    finders = [("new", ephem.next_new_moon), ("first", ephem.next_first_quarter_moon),
               ("full", ephem.next_full_moon), ("last", ephem.next_last_quarter_moon)]
    start, end = ephem.Date("%d/1/1" % first_year), ephem.Date("%d/1/1" % end_year)
    found = []
    for kind, finder in finders:
        t = finder(start)
        while t < end:
            found.append((t, kind))
            t = finder(t + 1)
    for t, kind in sorted(found):
        y, mo, d, h, mi, s = ephem.Date(t).tuple()
        print("%s %04d/%02d/%02d %02d:%02d:%06.3f" % (kind, y, mo, d, h, mi, s))


if __name__ == "__main__":
    if sys.argv[1] == "look":
        look()
    else:
        phases(int(sys.argv[2]), int(sys.argv[3]))
