// The engine's thread: one analysis at a time; the page stops one by ending this worker.
importScripts('vortanel.js');

const moteur = VortanelMoteur();

onmessage = async (e) => {
  const m = await moteur;
  const { id, ligne, canari } = e.data;
  const debut = performance.now();
  const resultat = canari ? m.canari() : m.analyse(ligne);
  postMessage({ id, resultat, ms: performance.now() - debut });
};
