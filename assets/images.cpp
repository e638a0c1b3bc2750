// Writes every picture the program reads under the folder given (default: the current one).
#include <QGuiApplication>
#include <cstdio>

#include "results/view/images.hpp"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(".");
  const int n = vortanel::EcritImages(base);
  if (n < 0) {
    std::fprintf(stderr, "vortanel_images: cannot write under %s\n", qPrintable(base));
    return 1;
  }
  std::printf("%d pictures written under %s\n", n, qPrintable(base));
  return 0;
}
