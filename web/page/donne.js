// A layout as the engine reads it (the keys of a `vortanel-cli batch` line), and its
// form in the page's address: #north=AQT98&south=5432&lang=en.

const TEXTES = ['north', 'south', 'west', 'east', 'discards_south', 'discards_west', 'discards_north',
  'discards_east', 'west_parity', 'long', 'strong', 'display', 'strategies', 'contract', 'lang'];
const ENTIERS = ['west_unknown', 'east_unknown', 'west_other', 'east_other', 'entries_south', 'entries_north'];
// Values the engine takes when a key is left out: the address carries only the others.
const DEFAUTS = { display: 'simplified', strategies: 'useful', west_unknown: 0, east_unknown: 0,
  west_other: 0, east_other: 0, entries_south: -1, entries_north: -1 };

export const CLES = [...TEXTES, ...ENTIERS];

// Drops empty texts and default values; numbers stay numbers, anything else is passed
// on as typed so that the engine names the mistake.
export function Nettoie(donne) {
  const propre = {};
  for (const cle of CLES) {
    let v = donne[cle];
    if (v === undefined || v === null) continue;
    if (TEXTES.includes(cle)) {
      v = String(v).trim();
      if (v === '') continue;
    } else {
      if (String(v).trim() === '') continue;
      const n = Number(v);
      v = Number.isInteger(n) ? n : String(v);
    }
    if (DEFAUTS[cle] === v) continue;
    propre[cle] = v;
  }
  return propre;
}

export function VersAdresse(donne) {
  const p = new URLSearchParams();
  for (const [cle, v] of Object.entries(Nettoie(donne))) p.set(cle, String(v));
  return '#' + p.toString();
}

export function DepuisAdresse(hash) {
  const p = new URLSearchParams(hash.replace(/^#/, ''));
  const donne = {};
  for (const cle of CLES) if (p.has(cle)) donne[cle] = p.get(cle);
  return Nettoie(donne);
}
