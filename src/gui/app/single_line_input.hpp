#pragma once
// Boxes whose text is kept in the settings file, one value a line: a paste (or
// anything else put into them) loses its line ends and other control
// characters, so that the text cannot end the line it is saved on.
#include <QString>

class QLineEdit;

namespace tavrin {

void KeepSingleLine(QLineEdit* edit);

// The text without its control characters and line or paragraph separators.
QString WithoutControlCharacters(const QString& text);

}  // namespace tavrin
