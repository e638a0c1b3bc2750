// The README's pictures of the page: docs/page.png (desktop) and docs/page-telephone.png.
import path from 'node:path';
import { Lance, Sert, racine } from './navigateur.js';

const serveur = await Sert();
const navigateur = await Lance();
// Desktop: the form beside the results; phone: the top of the one column.
for (const [nom, largeur, hauteur, mobile] of [['page.png', 1280, 860, false], ['page-telephone.png', 390, 844, true]]) {
  const page = await navigateur.newPage();
  await page.setViewport({ width: largeur, height: hauteur, isMobile: mobile, deviceScaleFactor: 1 });
  await page.goto(serveur.adresse + '#north=KQ1082&south=63&contract=4S&lang=en');
  await page.waitForSelector('#objectifs', { timeout: 60000 });
  const fichier = path.join(racine, 'docs', nom);
  await page.screenshot({ path: fichier });
  console.log('written ' + fichier);
  await page.close();
}
await navigateur.close();
serveur.ferme();
