#pragma once
// Where a window of the main window opens.
class QWidget;

namespace tavrin::gui {

// Places `window` over the middle of `over`, wholly within the screen of `over`.
void CentreOn(QWidget& window, const QWidget& over);

}  // namespace tavrin::gui
