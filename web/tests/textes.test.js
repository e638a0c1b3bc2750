// Every text the page names exists in both languages of the exported tables.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { dossierPage } from '../outils/navigateur.js';

const { textes } = await import(path.join(dossierPage, 'textes.js'));

test('the texts the page names are in both languages', () => {
  const html = fs.readFileSync(path.join(dossierPage, 'index.html'), 'utf8');
  const script = fs.readFileSync(path.join(dossierPage, 'page.js'), 'utf8');
  const noms = new Set([
    ...[...html.matchAll(/data-t(?:-title|-label)?="([^"]+)"/g)].map((m) => m[1]),
    ...[...script.matchAll(/T\('([a-z]+\.[A-Za-z0-9]+)'\)/g)].map((m) => m[1]),
    ...[...script.matchAll(/'(page\.[A-Za-z0-9]+)'/g)].map((m) => m[1]),
  ]);
  assert.ok(noms.size > 40, `${noms.size} names found`);
  for (const nom of noms) {
    const [table, cle] = nom.split('.');
    for (const langue of ['en', 'fr']) assert.ok(textes[langue][table]?.[cle]?.trim(), `${langue} ${nom}`);
  }
});

test('the tables\' own texts are exported as the program has them', () => {
  assert.equal(textes.en.legendes.SpeedButton1, 'ANALYZE');
  assert.equal(textes.fr.legendes.SpeedButton1, 'ANALYSER');
  assert.equal(textes.fr.messages.AnalyseEnCours, 'Analyse en cours...');
  assert.equal(textes.en.legendes.FortButton3, 'Strong opponent : free');
  assert.equal(textes.en.bulles.Panel9, 'Cards previously discarded by East');
});
