// Writes a help document: the Markdown text of the first argument, as a PDF at the second.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: vortanel_aide TEXT.md OUTPUT.pdf\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const QString texte = QString::fromUtf8(source.readAll());

  QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
  pdf.setResolution(150);
  pdf.setCreator("Vortanel");
  QTextDocument document;
  QFont police("DejaVu Sans");
  police.setPointSizeF(10.5);
  document.setDefaultFont(police);
  document.setMarkdown(texte);
  pdf.setTitle(texte.section('\n', 0, 0).remove(0, 2)); // the "# " heading
  document.print(&pdf);
  // The writer reports nothing; an empty file means it could not write.
  QFile ecrit(QString::fromLocal8Bit(argv[2]));
  if (!ecrit.exists() || ecrit.size() == 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
