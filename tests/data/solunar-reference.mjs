// SPDX-License-Identifier: GPL-3.0-or-later
// Writes solunar-reference.csv: sun and moon times computed by an independent library
// (astronomy-engine, npm), for the lakes, days and latitudes the solunar tests check.
// Run once with `npm install astronomy-engine@2.1.19 && node solunar-reference.mjs`;
// the CSV is kept, so the tests never need this script or the network.
import * as Astronomy from 'astronomy-engine';
import { writeFileSync } from 'node:fs';

const places = [
  // name, latitude, longitude, zone, days (local)
  ['Guntersville', 34.42, -86.23, 'America/Chicago',
   ['2027-03-14', '2027-04-15', '2027-04-22', '2027-07-01', '2027-11-07', '2027-12-21']],
  ['Okeechobee', 26.95, -80.83, 'America/New_York', ['2027-01-10', '2027-06-21']],
  ['Clear Lake', 39.03, -122.78, 'America/Los_Angeles', ['2027-03-14', '2027-09-22']],
  ['Lake of the Woods', 49.35, -94.75, 'America/Winnipeg', ['2027-06-21', '2027-10-12']],
  ['Glenbawn', -32.09, 150.99, 'Australia/Sydney', ['2027-01-15', '2027-04-04', '2027-10-03']],
  ['Tromso', 69.65, 18.96, 'Europe/Oslo', ['2027-06-21', '2027-12-21', '2027-03-28']],
];

function offsetMinutes(zone, instant) {
  const parts = new Intl.DateTimeFormat('en-US', {
    timeZone: zone, hourCycle: 'h23', year: 'numeric', month: '2-digit', day: '2-digit',
    hour: '2-digit', minute: '2-digit', second: '2-digit' }).formatToParts(instant);
  const v = Object.fromEntries(parts.map(p => [p.type, p.value]));
  const asUtc = Date.UTC(+v.year, +v.month - 1, +v.day, +v.hour, +v.minute, +v.second);
  return Math.round((asUtc - instant.getTime()) / 60000);
}

function localMidnight(zone, day) {
  const [y, m, d] = day.split('-').map(Number);
  let guess = new Date(Date.UTC(y, m - 1, d));
  for (let i = 0; i < 3; ++i)
    guess = new Date(Date.UTC(y, m - 1, d) - offsetMinutes(zone, guess) * 60000);
  return guess;
}

function local(zone, time) {
  if (!time) return '';
  return new Intl.DateTimeFormat('en-GB', { timeZone: zone, hourCycle: 'h23',
    hour: '2-digit', minute: '2-digit', second: '2-digit' }).format(time.date);
}

const rows = ['place,latitude,longitude,zone,day,sunrise,sunset,sun,dawn,dusk,moonrise,moonset,moon,transit,underfoot'];
for (const [name, lat, lon, zone, days] of places) {
  const observer = new Astronomy.Observer(lat, lon, 0);
  for (const day of days) {
    const start = localMidnight(zone, day);
    const next = new Date(start.getTime() + 36 * 3600000);
    const end = localMidnight(zone, new Intl.DateTimeFormat('en-CA', { timeZone: zone })
      .format(next));
    const span = (end - start) / 86400000;
    const within = t => (t && t.date < end ? t : null);
    const rise = (body, dir) => within(Astronomy.SearchRiseSet(body, observer, dir, start, span));
    const civil = dir => within(Astronomy.SearchAltitude('Sun', observer, dir, start, span, -6));
    const angle = h => within(Astronomy.SearchHourAngle('Moon', observer, h, start, +1).time);
    // Whether a body that neither rises nor sets this day stays up or down.
    const stays = (body, r, s) => {
      if (r || s) return '';
      const noon = new Date((start.getTime() + end.getTime()) / 2);
      const eq = Astronomy.Equator(body, noon, observer, true, true);
      return Astronomy.Horizon(noon, observer, eq.ra, eq.dec, 'normal').altitude > 0 ? 'up' : 'down';
    };
    const sunrise = rise('Sun', +1), sunset = rise('Sun', -1);
    const moonrise = rise('Moon', +1), moonset = rise('Moon', -1);
    rows.push([name, lat, lon, zone, day,
      local(zone, sunrise), local(zone, sunset), stays('Sun', sunrise, sunset),
      local(zone, civil(+1)), local(zone, civil(-1)),
      local(zone, moonrise), local(zone, moonset), stays('Moon', moonrise, moonset),
      local(zone, angle(0)), local(zone, angle(12))].join(','));
  }
}
writeFileSync(new URL('./solunar-reference.csv', import.meta.url), rows.join('\n') + '\n');
