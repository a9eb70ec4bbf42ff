#include "gui/app/single_line_input.hpp"

#include <QLineEdit>
#include <QValidator>

namespace tavrin {
namespace {

// Accepts every text once its control characters are taken out; the line edit
// then shows the cleaned text, the cursor kept where it was relative to it.
class SingleLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override {
    const QString cleaned = WithoutControlCharacters(input);
    if (cleaned.size() != input.size()) {
      position -= static_cast<int>(input.left(position).size() -
                                   WithoutControlCharacters(input.left(position)).size());
      input = cleaned;
    }
    return Acceptable;
  }
};

}  // namespace

QString WithoutControlCharacters(const QString& text) {
  QString cleaned;
  cleaned.reserve(text.size());
  for (const QChar c : text) {
    const QChar::Category kind = c.category();
    if (kind != QChar::Other_Control && kind != QChar::Separator_Line && kind != QChar::Separator_Paragraph)
      cleaned += c;
  }
  return cleaned;
}

void KeepSingleLine(QLineEdit* edit) { edit->setValidator(new SingleLineValidator(edit)); }

}  // namespace tavrin
