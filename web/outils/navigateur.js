// The built page served from this machine, and Debian's Chromium driven headless: the
// browser tests and the speed measure share them.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const ici = path.dirname(fileURLToPath(import.meta.url));
export const racine = path.resolve(ici, '../..');
export const dossierPage = process.env.VORTANEL_PAGE ?? path.join(racine, 'build-wasm/page');
export const cli = process.env.VORTANEL_CLI ?? path.join(racine, 'build/cli/vortanel-cli');

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png' };

// A plain static server on the loopback, as any web server would serve the folder.
export function Sert(dossier = dossierPage) {
  const serveur = http.createServer((req, res) => {
    const chemin = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const fichier = path.join(dossier, chemin === '/' ? 'index.html' : chemin);
    if (!fichier.startsWith(dossier) || !fs.existsSync(fichier) || fs.statSync(fichier).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(fichier)] ?? 'application/octet-stream' });
    fs.createReadStream(fichier).pipe(res);
  });
  return new Promise((ok) => serveur.listen(0, '127.0.0.1', () =>
    ok({ adresse: `http://127.0.0.1:${serveur.address().port}/`, ferme: () => serveur.close() })));
}

export async function Lance() {
  const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanel-chromium-'));
  const navigateur = await puppeteer.launch({
    executablePath: process.env.VORTANEL_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', `--user-data-dir=${profil}`],
  });
  const ferme = navigateur.close.bind(navigateur);
  navigateur.close = async () => {
    await ferme();
    fs.rmSync(profil, { recursive: true, force: true });
  };
  return navigateur;
}

// The native program's answer to one batch line.
export function ReponseCli(donne) {
  return JSON.parse(execFileSync(cli, ['batch'], { input: JSON.stringify(donne) + '\n' }).toString());
}
