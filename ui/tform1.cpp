/*
 * Gives the window its title and its initial, still resizable size.
 */
#include "tform1.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Zuvar"));
    resize(1099, 692);
}
