// The engine's speed in the browser against the native program, on the layouts of
// `vortanel-cli bench`, and the page's download size. Prints; never fails on a figure.
//   node outils/mesure.js [rounds]   (VORTANEL_CLI names another native build, e.g. Release)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { Lance, Sert, cli, dossierPage } from './navigateur.js';

const tours = Number(process.argv[2] ?? 5);
const signature = (texte) => texte.trim().split('\n').pop();

// Native and browser rounds alternate, and the best of each is kept, so that whatever
// else runs on the machine weighs on both alike.
const serveur = await Sert();
const navigateur = await Lance();
const page = await navigateur.newPage();
await page.goto(serveur.adresse);
let natif = Infinity;
let web = Infinity;
let sortieNative = '';
let sortieWeb = '';
for (let k = 0; k < tours; ++k) {
  const debut = process.hrtime.bigint();
  sortieNative = execFileSync(cli, ['bench']).toString();
  natif = Math.min(natif, Number(process.hrtime.bigint() - debut) / 1e6);
  const r = await page.evaluate(() => new Promise((ok) => {
    const w = new Worker('travailleur.js');
    w.onmessage = (e) => {
      w.terminate();
      ok(e.data);
    };
    w.postMessage({ id: 1, canari: true });
  }));
  web = Math.min(web, r.ms);
  sortieWeb = r.resultat;
}
await navigateur.close();
serveur.ferme();

console.log(`native   ${natif.toFixed(0)} ms  ${signature(sortieNative)}`);
console.log(`browser  ${web.toFixed(0)} ms  ${signature(sortieWeb)}`);
console.log(`ratio    ${(web / natif).toFixed(2)}  (best of ${tours}; the native time includes starting the program)`);
console.log(sortieNative === sortieWeb ? 'same nodes and checksums on every layout' : 'THE RESULTS DIFFER');

let brut = 0;
let compresse = 0;
for (const f of fs.readdirSync(dossierPage)) {
  const contenu = fs.readFileSync(path.join(dossierPage, f));
  brut += contenu.length;
  compresse += zlib.gzipSync(contenu, { level: 9 }).length;
}
console.log(`page     ${(brut / 1024).toFixed(0)} KiB in ${fs.readdirSync(dossierPage).length} files, ${(compresse / 1024).toFixed(0)} KiB gzipped`);
