#pragma once
// Opening the help document with the system's viewer, and what the user is told when
// there is none.
#include <QString>
#include <QUrl>
#include <functional>

#include "texts/textes.hpp"

namespace vortanel {

// Hands the document to the desktop's opener. Returns false when no opener could be
// started; `echec` is called later when the opener ran but found no program for it.
bool OuvreAvecLeSysteme(const QUrl& url, std::function<void()> echec);

// The question shown when the help document could not be opened: where it is, and
// whether to open its folder. `fichier` is the document's absolute path.
QString QuestionAide(const TMessages& m, const QString& fichier);
// The message for a help document that is not installed.
QString AideAbsente(const TMessages& m, const QString& fichier);

} // namespace vortanel
