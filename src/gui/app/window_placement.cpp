#include "gui/app/window_placement.hpp"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tavrin::gui {

void CentreOn(QWidget& window, const QWidget& over) {
  const QRect available = over.screen()->availableGeometry();
  QRect placed(QPoint(), window.frameGeometry().size());
  placed.moveCenter(over.frameGeometry().center());
  // Wholly on the screen, even when the main window is partly off it.
  placed.moveLeft(std::clamp(placed.left(), available.left(),
                             std::max(available.left(), available.right() - placed.width())));
  placed.moveTop(std::clamp(placed.top(), available.top(),
                            std::max(available.top(), available.bottom() - placed.height())));
  window.move(placed.topLeft());
}

}  // namespace tavrin::gui
