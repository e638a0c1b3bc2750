// The page: the layout form, the engine in a worker, the results.
import { textes } from './textes.js';
import { CLES, DepuisAdresse, Nettoie, VersAdresse } from './donne.js';

const $ = (id) => document.getElementById(id);
const formulaire = $('donne');
const CHAMPS_DE_CARTES = ['north', 'south', 'west', 'east', 'discards_south', 'discards_west', 'discards_north',
  'discards_east'];

let langue = 'fr';
let cible = $('north'); // the hand the card buttons type into
let dernier = null; // the last answer: a language switch analyses again
let analyses = 0; // the latest analysis asked for; an older one's answer is dropped

function T(chemin) {
  const [table, nom] = chemin.split('.');
  return textes[langue][table][nom] ?? '';
}

// ---- the engine: one worker; stopping ends it and starts a fresh one.
let travailleur = null;
let enCours = null; // {id, resoudre}
let numero = 0;

function NouveauTravailleur() {
  travailleur = new Worker('travailleur.js');
  const repond = (reponse) => {
    const { resoudre } = enCours;
    enCours = null;
    resoudre(reponse);
  };
  travailleur.onmessage = (e) => {
    if (e.data.perdu) NouveauTravailleur();
    if (enCours && e.data.id === enCours.id) repond(e.data);
  };
  // An engine that cannot load (a page opened as a file, say) must not leave the page busy.
  travailleur.onerror = (e) => {
    e.preventDefault();
    if (enCours) repond({ resultat: JSON.stringify({ error: e.message || '?' }), perdu: true });
  };
}

function Demande(message) {
  if (enCours) Arrete();
  return new Promise((resoudre) => {
    enCours = { id: ++numero, resoudre };
    travailleur.postMessage({ ...message, id: enCours.id });
  });
}

function Arrete() {
  travailleur.terminate();
  const arretee = enCours;
  enCours = null;
  NouveauTravailleur();
  if (arretee) arretee.resoudre({ arretee: true });
}

// ---- the form
function LitFormulaire() {
  const d = {};
  for (const cle of CLES) {
    const champ = formulaire.elements[cle];
    if (champ) d[cle] = champ.value;
  }
  d.lang = langue;
  return Nettoie(d);
}

function RemplitFormulaire(donne) {
  formulaire.reset();
  for (const cle of CLES) {
    const champ = formulaire.elements[cle];
    if (champ && donne[cle] !== undefined) champ.value = String(donne[cle]);
  }
}

function CreeCartes() {
  const rangees = $('cartes');
  rangees.replaceChildren();
  const lettres = langue === 'en' ? 'AKQJT98765432x' : 'ARDVX98765432x';
  for (const l of lettres) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = l === 'T' || l === 'X' ? '10' : l;
    b.dataset.lettre = l;
    b.addEventListener('click', () => {
      cible.value += l;
      cible.focus();
    });
    rangees.append(b);
  }
}

function RemplitRemontees() {
  for (const liste of document.querySelectorAll('select.remontees')) {
    const choix = liste.value;
    liste.replaceChildren();
    const libre = new Option(T('legendes.RemonteesNonLimite'), '');
    liste.append(libre);
    for (let n = 0; n <= 5; ++n) liste.append(new Option(String(n), String(n)));
    liste.value = choix;
  }
}

function AppliqueLangue() {
  document.documentElement.lang = langue;
  for (const el of document.querySelectorAll('[data-t]')) el.textContent = T(el.dataset.t).trim();
  for (const el of document.querySelectorAll('[data-t-title]')) el.title = T(el.dataset.tTitle).trim();
  for (const el of document.querySelectorAll('[data-t-label]')) el.setAttribute('aria-label', T(el.dataset.tLabel).trim());
  $('langue-fr').setAttribute('aria-pressed', String(langue === 'fr'));
  $('langue-en').setAttribute('aria-pressed', String(langue === 'en'));
  document.title = 'Vortanel — ' + T('legendes.Label1').trim();
  CreeCartes();
  RemplitRemontees();
  $('contract').placeholder = langue === 'en' ? '3NT' : '3SA';
  if (enCours) $('analyser').textContent = T('messages.AnalyseEnCours');
}

// ---- results
const locale = () => (langue === 'fr' ? 'fr-FR' : 'en-GB');
const nombre = (x, chiffres) => x.toLocaleString(locale(),
  { minimumFractionDigits: chiffres, maximumFractionDigits: chiffres });
const pourcent = (p) => nombre(100 * p, 2) + ' %';

function El(balise, attributs = {}, ...enfants) {
  const e = document.createElement(balise);
  for (const [k, v] of Object.entries(attributs)) {
    if (k === 'classe') e.className = v;
    else e.setAttribute(k, v);
  }
  for (const x of enfants) if (x !== null && x !== undefined) e.append(x);
  return e;
}

// French sets a space before the colon.
const DeuxPoints = () => (langue === 'fr' ? ' : ' : ': ');

function Levees(n) {
  return `${n} ${n > 1 ? T('messages.Levees').trim() : T('messages.Levee').trim()}`;
}

function NomStrategie(n) {
  return `${T('messages.Maniement').trim()} ${n}`;
}

const JOUEURS = { south: 'page.Sud', west: 'page.Ouest', north: 'page.Nord', east: 'page.Est' };

// A node of the plan and its continuations: the hand and its cards ("-" shows out).
function NoeudDuPlan(n) {
  const li = El('li', {}, `${T(JOUEURS[n.player] ?? '') || n.player} ${(n.cards ?? []).join(' ')}`);
  if (n.children?.length) li.append(El('ul', {}, ...n.children.map(NoeudDuPlan)));
  return li;
}

// The words of a strategy, when the engine gives them: its summary and, in the
// strategy's own entry, its line trick by trick and the plan as a tree to unfold.
function Mots(s, entier = true) {
  const bloc = El('div', { classe: 'mots' });
  if (s.summary) bloc.append(El('p', { classe: 'summary' }, El('strong', {}, T('page.Resume') + DeuxPoints()), s.summary));
  if (entier && s.line) bloc.append(El('p', { classe: 'line' }, El('strong', {}, T('page.Ligne') + DeuxPoints()), El('br'), s.line));
  if (entier && s.plan && typeof s.plan === 'object') {
    bloc.append(El('details', { classe: 'plan' }, El('summary', {}, T('page.Plan')), El('ul', {}, NoeudDuPlan(s.plan))));
  }
  return bloc.childElementCount ? bloc : null;
}

function Tableau(entetes, rangees, classe) {
  const t = El('table', { classe });
  t.append(El('thead', {}, El('tr', {}, ...entetes.map((h) => El('th', { scope: 'col' }, h)))));
  const corps = El('tbody');
  for (const r of rangees) corps.append(r);
  t.append(corps);
  return El('div', { classe: 'defile', tabindex: '0' }, t);
}

function Affiche(r) {
  dernier = r;
  const sortie = $('sortie');
  sortie.replaceChildren();
  if (r.error) {
    sortie.append(El('p', { classe: 'erreur', id: 'erreur' }, T(r.moteur_perdu ? 'page.MoteurPerdu' : 'page.Erreur') + r.error));
    return;
  }
  if (r.outcome !== 'analysed') {
    sortie.append(El('p', { classe: 'message', id: 'message' }, (r.message ?? '').replaceAll('\r', '\n').trim()));
    return;
  }
  const parNumero = new Map(r.strategies.map((s) => [s.number, s]));
  sortie.append(El('h2', {}, T('legendes.ResultatsLabel8').trim()),
    El('p', { classe: 'position' }, `${T('page.Nord')} ${r.north || '—'} · ${T('page.Sud')} ${r.south || '—'}`,
      r.extra_tricks ? ` · ${T('page.LeveesEnPlus')}${r.extra_tricks}` : '',
      ` · ${r.nodes.toLocaleString(locale())} ${T('page.Noeuds')}, ${nombre(r.elapsed_ms, 0)} ${T('page.Temps')}`));

  // Goals: the best chance of each number of tricks and the strategies that reach it.
  const objectifs = El('section', { id: 'objectifs' }, El('h3', {}, T('page.Objectifs')));
  const liste = El('ol', { classe: 'objectifs' });
  for (const g of r.goals) {
    const li = El('li', { 'data-levees': g.tricks, 'data-chance': g.best_probability },
      El('span', { classe: 'but' }, Levees(g.tricks)), ' ',
      El('span', { classe: 'chance' }, pourcent(g.best_probability)), ' ',
      El('span', { classe: 'par' }, `${T('page.Par')} ${g.best_strategies.map(NomStrategie).join(', ')}`));
    for (const n of g.best_strategies) {
      const mots = parNumero.has(n) ? Mots(parNumero.get(n), false) : null;
      if (mots) li.append(mots);
    }
    liste.append(li);
  }
  objectifs.append(liste);
  sortie.append(objectifs);

  // Expectation and the best line for pairs.
  const esperance = El('section', { id: 'esperance' }, El('h3', {}, T('page.Esperance')),
    El('p', {}, T('page.EsperanceMaximale') + DeuxPoints(), El('span', { classe: 'valeur', 'data-valeur': r.maximal_expectation },
      nombre(r.maximal_expectation, 4)), ` (${NomStrategie(1)})`),
    El('p', {}, T('page.EsperanceAleatoire') + DeuxPoints(), El('span', { classe: 'valeur', 'data-valeur': r.random_expectation },
      nombre(r.random_expectation, 4))));
  const paires = r.strategies.filter((s) => s.pt);
  const bloc = El('div', { id: 'paires' }, El('h4', {}, T('page.Paires')));
  if (paires.length === 0) bloc.append(El('p', {}, T('messages.PasDeManiementPT').trim()));
  for (const s of paires) {
    bloc.append(El('p', { 'data-numero': s.number }, `${NomStrategie(s.number)} — ${T('messages.ManiementPT').trim()}`));
    const mots = Mots(s, false);
    if (mots) bloc.append(mots);
  }
  esperance.append(bloc);
  sortie.append(esperance);

  // Each strategy: its expectation, its chance of each goal, its words.
  const strategies = El('section', { id: 'strategies' }, El('h3', {}, T('legendes.TitreManiements').trim()));
  const total = r.worlds.reduce((a, w) => a + w.probability, 0);
  for (const s of r.strategies) {
    const chances = r.goals.map((g) => r.worlds.reduce((a, w, i) => a + (s.tricks[i] >= g.tricks ? w.probability : 0), 0) / total);
    const art = El('article', { classe: 'strategie', 'data-numero': s.number },
      El('h4', {}, NomStrategie(s.number), s.number === 1 ? ` — ${T('messages.ManiementMaximal').trim()}` : '',
        s.pt ? ` — ${T('messages.ManiementPT').trim()}` : ''),
      El('p', {}, T('page.Esperance') + DeuxPoints(), El('span', { classe: 'valeur', 'data-valeur': s.expectation }, nombre(s.expectation, 4)),
        ' · ', r.goals.map((g, i) => `${Levees(g.tricks)} ${pourcent(chances[i])}`).join(' · ')),
      Mots(s));
    strategies.append(art);
  }
  sortie.append(strategies);

  // Worlds × strategies.
  const rangees = r.worlds.map((w, i) => El('tr', {},
    El('th', { scope: 'row' }, String(i + 1)), El('td', {}, w.west || '—'), El('td', {}, w.east || '—'),
    El('td', { classe: 'nombre', 'data-valeur': w.probability }, pourcent(w.probability / total)),
    ...r.strategies.map((s) => El('td', { classe: 'nombre' }, String(s.tricks[i])))));
  sortie.append(El('section', { id: 'mondes' }, El('h3', {}, T('legendes.ResultatsLabel4').trim()),
    Tableau(['#', T('page.Ouest'), T('page.Est'), T('page.Probabilite'), ...r.strategies.map((s) => String(s.number))],
      rangees, 'mondes')));

  // IMP pricing of the contract.
  if (Array.isArray(r.contract)) {
    const lignes = r.contract.map((c) => El('tr', {}, El('td', { classe: 'texte' }, c.text ?? ''),
      El('td', { classe: 'nombre', 'data-valeur': c.mean_score }, nombre(c.mean_score, 0)),
      El('td', {}, c.best_strategies.join(' '))));
    sortie.append(El('section', { id: 'contrat' }, El('h3', {}, T('legendes.ResultatsLabel15').trim()),
      Tableau([T('legendes.ResultatsNLabel6').trim(), T('page.ScoreMoyen'), T('page.Marques')], lignes, 'contrat')));
  }
}

// ---- commands
async function Analyse() {
  const jeton = ++analyses;
  const donne = LitFormulaire();
  history.replaceState(null, '', VersAdresse(donne));
  $('lien').href = VersAdresse(donne);
  $('etat').textContent = T('messages.AnalyseEnCours');
  $('sortie').replaceChildren();
  dernier = null;
  $('analyser').textContent = T('messages.AnalyseEnCours');
  $('analyser').disabled = true;
  $('arreter').hidden = false;
  const reponse = await Demande({ ligne: JSON.stringify(donne) });
  if (jeton !== analyses) return;
  $('analyser').disabled = false;
  $('analyser').textContent = T('legendes.SpeedButton1');
  $('arreter').hidden = true;
  if (reponse.arretee) {
    $('etat').textContent = T('page.Arretee');
    return;
  }
  $('etat').textContent = '';
  Affiche({ ...JSON.parse(reponse.resultat), moteur_perdu: reponse.perdu === true });
  // On one column the results are below the form: bring them into view.
  if (matchMedia('(max-width: 760px)').matches) $('resultats').scrollIntoView();
}

function ChangeLangue(l) {
  if (l === langue) return;
  langue = l;
  AppliqueLangue();
  // The engine's own words (messages, card letters, lines) follow the language too.
  if (dernier && !enCours) Analyse();
}

function DepuisLAdresse() {
  const donne = DepuisAdresse(location.hash);
  if (donne.lang === 'en' || donne.lang === 'fr') {
    langue = donne.lang;
    AppliqueLangue();
  }
  RemplitFormulaire(donne);
  $('lien').href = VersAdresse({ ...donne, lang: langue });
  if (donne.north || donne.south) Analyse();
}

formulaire.addEventListener('submit', (e) => {
  e.preventDefault();
  Analyse();
});
$('arreter').addEventListener('click', () => Arrete());
$('initialiser').addEventListener('click', () => {
  if (enCours) Arrete();
  formulaire.reset();
  dernier = null;
  $('sortie').replaceChildren();
  $('etat').textContent = '';
  history.replaceState(null, '', '#');
  $('north').focus();
});
$('langue-fr').addEventListener('click', () => ChangeLangue('fr'));
$('langue-en').addEventListener('click', () => ChangeLangue('en'));
for (const id of CHAMPS_DE_CARTES) $(id).addEventListener('focus', (e) => { cible = e.target; });
window.addEventListener('hashchange', DepuisLAdresse);
formulaire.addEventListener('keydown', (e) => {
  if (e.key === 'Escape' && enCours) Arrete();
});

NouveauTravailleur();
AppliqueLangue();
DepuisLAdresse();
document.body.dataset.pret = 'oui';
