// The engine's thread: one analysis at a time; the page stops one by ending this worker.
importScripts('vortanel.js');

const moteur = VortanelMoteur();

onmessage = async (e) => {
  const { id, ligne, canari } = e.data;
  try {
    const m = await moteur;
    const debut = performance.now();
    const resultat = canari ? m.canari() : m.analyse(ligne);
    postMessage({ id, resultat, ms: performance.now() - debut });
  } catch (erreur) {
    // An engine that did not load or that aborted cannot answer again: the page starts another.
    postMessage({ id, resultat: JSON.stringify({ error: String(erreur?.message ?? erreur) }), perdu: true });
    close();
  }
};
