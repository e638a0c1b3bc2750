// The page in headless Chromium: what a user types, clicks and reads, and the engine's
// answers against the native program's.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { Lance, ReponseCli, Sert, dossierPage } from '../outils/navigateur.js';

let serveur;
let navigateur;

before(async () => {
  serveur = await Sert();
  navigateur = await Lance();
});
after(async () => {
  await navigateur?.close();
  serveur?.ferme();
});

async function Ouvre(hash = '', largeur = 1280) {
  const page = await navigateur.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  page.erreurs = erreurs;
  await page.setViewport({ width: largeur, height: 900 });
  await page.goto(serveur.adresse + hash);
  await page.waitForSelector('body[data-pret]');
  return page;
}

const texte = (page, sel) => page.$eval(sel, (e) => e.textContent.trim());
const Resultat = (page) => page.waitForSelector('#objectifs, #erreur, #message', { timeout: 60000 });

// The engine's JSON for a layout, from the page's own worker.
function ReponsePage(page, donne) {
  return page.evaluate((ligne) => new Promise((ok) => {
    const w = new Worker('travailleur.js');
    w.onmessage = (e) => {
      w.terminate();
      ok(JSON.parse(e.data.resultat));
    };
    w.postMessage({ id: 1, ligne });
  }), JSON.stringify(donne));
}

function SansTemps(r) {
  const { elapsed_ms: _, cpu_ms: __, ...reste } = r;
  return reste;
}

describe('the page', () => {
  test('a layout typed at the keyboard is analysed and its goals read in French', async () => {
    const page = await Ouvre();
    assert.equal(await texte(page, 'h1'), 'LE  MANIEMENT  DE  LA COULEUR  AU  BRIDGE');
    assert.equal(await texte(page, '#analyser'), 'ANALYSER');
    await page.focus('#north');
    await page.keyboard.type('ADX');
    await page.focus('#south');
    await page.keyboard.type('432');
    await page.keyboard.press('Enter');
    await Resultat(page);
    const cli = ReponseCli({ north: 'ADX', south: '432', lang: 'fr' });
    const buts = await page.$$eval('#objectifs li', (l) => l.map((e) => ({
      levees: Number(e.dataset.levees), chance: Number(e.dataset.chance), texte: e.textContent })));
    assert.deepEqual(buts.map((b) => [b.levees, b.chance]), cli.goals.map((g) => [g.tricks, g.best_probability]));
    assert.match(buts[1].texte, /^2 levées 76,00 % par Maniement 1/);
    assert.equal(await texte(page, '#esperance .valeur'), '2,0000');
    assert.match(await texte(page, '#strategies article'), /Maniement 1 — Maniement maximal — Maniement TPP/);
    // The address now carries the layout.
    assert.equal(await page.evaluate(() => location.hash), '#north=ADX&south=432&lang=fr');
    assert.deepEqual(page.erreurs, []);
    await page.close();
  });

  test('a strategy\'s words are shown under the goals it reaches and in its own entry', async () => {
    // The engine's answer with words, from a stand-in worker: the page shows what it is given.
    const reponse = ReponseCli({ north: 'AQ10', south: '432', lang: 'en' });
    Object.assign(reponse.strategies[0], {
      summary: 'Finesse the Q',
      line: 'Lead the 2 towards the A Q\n  West plays low: finesse the Q',
      plan: { player: 'south', cards: ['2'], children: [{ player: 'west', cards: ['K', 'J', '9'], children: [] }] },
    });
    const page = await navigateur.newPage();
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('/travailleur.js')
      ? r.respond({ contentType: 'text/javascript',
        body: `onmessage = (e) => postMessage({ id: e.data.id, resultat: ${JSON.stringify(JSON.stringify(reponse))} });` })
      : r.continue()));
    await page.goto(serveur.adresse + '#north=AQ10&south=432&lang=en');
    await Resultat(page);
    assert.match(await texte(page, '#objectifs li .summary'), /^In short: Finesse the Q$/);
    const ligne = await page.$eval('#strategies article[data-numero="1"] .line', (e) => e.innerText);
    assert.match(ligne, /Lead the 2 towards the A Q\n {2}West plays low: finesse the Q/);
    await page.click('#strategies article[data-numero="1"] details.plan summary');
    assert.deepEqual(await page.$$eval('#strategies article[data-numero="1"] details.plan li', (l) =>
      l.map((e) => e.firstChild.textContent)), ['South 2', 'West K J 9']);
    await page.close();
  });

  test('an engine that cannot load is reported and leaves the page usable', async () => {
    // The page served without its wasm file.
    const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanel-page-'));
    fs.cpSync(dossierPage, dossier, { recursive: true, filter: (f) => !f.endsWith('.wasm') });
    const incomplet = await Sert(dossier);
    const page = await navigateur.newPage();
    await page.goto(incomplet.adresse + '#north=AQ10&south=432&lang=en');
    await Resultat(page);
    assert.match(await texte(page, '#erreur'), /^The analysis engine could not run: .+/);
    assert.equal(await page.$eval('#analyser', (e) => e.disabled), false);
    assert.equal(await page.$eval('#arreter', (e) => e.hidden), true);
    await page.close();
    incomplet.ferme();
    fs.rmSync(dossier, { recursive: true, force: true });
  });

  test('the card buttons type into the hand last chosen', async () => {
    const page = await Ouvre();
    await page.focus('#south');
    for (const carte of ['A', 'D', '10', 'x']) {
      const [bouton] = await page.$$(`xpath/.//div[@id="cartes"]/button[normalize-space()="${carte}"]`);
      await bouton.click();
    }
    assert.equal(await page.$eval('#south', (e) => e.value), 'ADXx');
    assert.equal(await page.$eval('#north', (e) => e.value), '');
    await page.close();
  });

  test('the language switch gives the English texts and the engine\'s English words', async () => {
    const page = await Ouvre('#north=ARV2&south=543');
    await Resultat(page);
    assert.match(await texte(page, '#sortie h2'), /ANALYSE\s+TERMINÉE/);
    await page.click('#langue-en');
    await page.waitForFunction(() => document.querySelector('#sortie h2')?.textContent.includes('ANALYSIS'));
    assert.equal(await texte(page, 'h1'), 'THE  TREATMENT  OF  A  SUIT  AT  BRIDGE');
    assert.equal(await texte(page, '#analyser'), 'ANALYZE');
    assert.equal(await page.$eval('#langue-en', (e) => e.getAttribute('aria-pressed')), 'true');
    assert.equal(await page.$eval('#west_parity option', (e) => e.textContent), 'West parity : free');
    assert.match(await texte(page, '.position'), /North AKJ2 · South 543/);
    assert.match(await texte(page, '#objectifs li'), /^1 trick /);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    await page.click('#langue-fr');
    await page.waitForFunction(() => document.querySelector('#sortie h2')?.textContent.includes('TERMINÉE'));
    assert.equal(await texte(page, '#analyser'), 'ANALYSER');
    assert.match(await texte(page, '.position'), /Nord ARV2 · Sud 543/);
    await page.close();
  });

  test('a link with a layout fills the form and analyses it', async () => {
    const hash = '#north=KJ92&south=AT43&west_parity=even&strategies=all&contract=4S&lang=en';
    const page = await Ouvre(hash);
    await Resultat(page);
    assert.equal(await page.$eval('#north', (e) => e.value), 'KJ92');
    assert.equal(await page.$eval('#west_parity', (e) => e.value), 'even');
    assert.equal(await page.$eval('input[name="strategies"]:checked', (e) => e.value), 'all');
    const cli = ReponseCli({ north: 'KJ92', south: 'AT43', west_parity: 'even', strategies: 'all', contract: '4S', lang: 'en' });
    assert.equal(await page.$$eval('#strategies article', (l) => l.length), cli.strategies.length);
    assert.equal(await page.$$eval('#mondes tbody tr', (l) => l.length), cli.worlds.length);
    const scores = await page.$$eval('#contrat td[data-valeur]', (l) => l.map((e) => Number(e.dataset.valeur)));
    assert.deepEqual(scores, cli.contract.map((c) => c.mean_score));
    assert.equal(await page.$eval('#lien', (e) => new URL(e.href).hash), hash);
    await page.close();
  });

  test('a bad card is reported with the engine\'s words', async () => {
    const page = await Ouvre('#north=AQZ&south=432&lang=en');
    await Resultat(page);
    assert.equal(await texte(page, '#erreur'), "Incorrect layout: unknown card 'Z' in north");
    await page.close();
  });

  test('a long analysis stops at once and the next one runs', async () => {
    const page = await Ouvre('#lang=en');
    await page.type('#north', 'KJ753');
    await page.type('#south', '9');
    await page.click('#analyser');
    await page.waitForSelector('#arreter:not([hidden])');
    assert.equal(await texte(page, '#etat'), 'Analysis in progress...');
    assert.equal(await page.$eval('#analyser', (e) => e.disabled), true);
    await new Promise((ok) => setTimeout(ok, 300));
    await page.click('#arreter');
    assert.equal(await texte(page, '#etat'), 'Analysis stopped.');
    assert.equal(await page.$eval('#arreter', (e) => e.hidden), true);
    assert.equal(await page.$('#objectifs'), null);
    await page.$eval('#north', (e) => { e.value = 'AQ10'; });
    await page.$eval('#south', (e) => { e.value = '432'; });
    await page.click('#analyser');
    await Resultat(page);
    assert.equal(await page.$$eval('#objectifs li', (l) => l.length), 3);
    // From the keyboard: Enter in a hand analyses, Escape stops.
    await page.$eval('#north', (e) => { e.value = 'KJ753'; });
    await page.$eval('#south', (e) => { e.value = '9'; });
    await page.focus('#south');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#arreter:not([hidden])');
    await page.keyboard.press('Escape');
    assert.equal(await texte(page, '#etat'), 'Analysis stopped.');
    assert.equal(await page.$eval('#analyser', (e) => e.disabled), false);
    assert.equal(await page.$('#objectifs'), null, 'no results of the layout before');
    await page.close();
  });

  test('on a phone-sized screen the form and the results sit in one column', async () => {
    const page = await Ouvre('#north=AQ10&south=432&lang=en', 390);
    await Resultat(page);
    const largeur = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(largeur <= 390, `page ${largeur} px wide`);
    const [f, r] = await page.$$eval('#donne, #resultats', (l) => l.map((e) => e.getBoundingClientRect().top));
    assert.ok(r > f);
    await page.close();
  });
});

// The engine in the page answers exactly as the native program does.
describe('the engine against vortanel-cli', () => {
  const donnes = [
    { north: 'AQ10', south: '432', lang: 'en' },
    { north: 'AKJ102', south: '543', long: 'east', lang: 'en' },
    { north: 'KJ92', south: 'AT43', strong: 'west', lang: 'fr' },
    { north: 'AQ10', south: '432', entries_north: 1, lang: 'en' },
    { north: 'AQ10', south: '432', west_unknown: 1, east_other: 2, lang: 'en' },
    { north: 'KJ92', south: 'A543', east: 'Q', lang: 'en' },
    { north: 'AKQ42', south: 'J87', discards_south: '65', lang: 'en' },
    { north: 'KQ1082', south: '63', contract: '2C', lang: 'en' },
    { north: 'QJ932', south: 'AT54', display: 'normal', strategies: 'all', contract: '4P', lang: 'fr' },
    { north: 'AKQ', south: 'J10', lang: 'en' },
    { north: '432', south: '', discards_south: 'AKQJT98765', lang: 'en' },
    { north: 'AQZ', lang: 'en' },
    { north: 'AQ', south: '32', seed: 7, lang: 'en' },
  ];
  let page;
  before(async () => { page = await Ouvre(); });
  after(async () => { await page.close(); });
  for (const donne of donnes) {
    test(JSON.stringify(donne), async () => {
      assert.deepEqual(SansTemps(await ReponsePage(page, donne)), SansTemps(ReponseCli(donne)));
    });
  }
});
