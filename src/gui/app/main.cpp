#include <QApplication>
#include <QDateTime>

#include "gui/app/app_icon.hpp"
#include "gui/app/app_paths.hpp"
#include "gui/app/data_folder_claim.hpp"
#include "gui/app/desktop.hpp"
#include "gui/app/main_window.hpp"
#include "gui/app/translations.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tavrin::gui::InstallQtTranslations(QLocale::system());
  // Every window, dialog included, shows the name seal unless it sets its own.
  QApplication::setWindowIcon(tavrin::gui::ApplicationIcon());
  // Ties the windows to the installed desktop entry, and so to its icon, on Wayland.
  QGuiApplication::setDesktopFileName(QStringLiteral(u"com.harlunesoft.Tavrin"));
  tavrin::gui::QtDesktop desktop;
  const tavrin::DataLocations locations = tavrin::gui::ResolvePlatformDataLocations();
  // Held until the application ends; a second instance on the same folder stops here.
  const std::optional<tavrin::InstanceLock> lock = tavrin::gui::ClaimDataFolder(locations, desktop);
  if (!lock) return 1;
  tavrin::gui::MainWindow window(desktop, locations);
  window.show();
  const QDateTime now = QDateTime::currentDateTime();
  window.Start({now.date().year(), now.date().month(), now.date().day(), now.time().hour(), 0, 0});
  return application.exec();
}
