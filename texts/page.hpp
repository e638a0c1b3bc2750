#pragma once
// The web page's own labels: those of its controls and result panes that have no
// counterpart in the windows' tables. The page takes every other text from those tables.
#include <span>

namespace vortanel {

struct TTexteDePage {
  const char* nom; // the key the page's script reads
  const char* anglais;
  const char* francais;
};

std::span<const TTexteDePage> TextesDeLaPage();

} // namespace vortanel
