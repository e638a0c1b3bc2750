// Writes the page's texts module from the engine's tables: node exporte-textes.cjs vortanel.js textes.js
const fs = require('fs');
const path = require('path');
const [moteur, sortie] = process.argv.slice(2);
// The wasm is handed over: this Emscripten would fetch() a file path under Node 18 and later.
const wasmBinary = fs.readFileSync(path.resolve(moteur).replace(/\.js$/, '.wasm'));
require(path.resolve(moteur))({ wasmBinary }).then((m) => {
  const textes = JSON.parse(m.textes());
  fs.writeFileSync(sortie, '// Written at build time from the program\'s text tables.\nexport const textes = ' +
    JSON.stringify(textes, null, 1) + ';\n');
});
