// The desktop program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel etiquette("Vortanel");
  etiquette.show();
  return app.exec();
}
