#pragma once
// What the window tests share: a desktop that records instead of showing,
// private data folders, and WindowTest, the fixture every window test class
// derives from (a main window over those folders and helpers to drive it).
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "core/text/date_time.hpp"
#include "gui/app/desktop.hpp"
#include "support/files.hpp"

class QComboBox;

namespace tavrin::gui {
class MainWindow;
}

namespace tavrin::gui::test {

// The buttons of the birth pages, by the names they have always had (the
// window takes them from the pages' table).
namespace birth_buttons {
inline constexpr char16_t kFourPillar[] = u"按钮5";
inline constexpr char16_t kFavourable[] = u"按钮6";
inline constexpr char16_t kSolarTerm[] = u"按钮8";
}  // namespace birth_buttons

class RecordingDesktop final : public Desktop {
 public:
  void ShowMessage(QWidget*, const QString& text) override { messages << text; }
  void ShowPrintPreview(QWidget*, const QString& pdf_path) override { previews << pdf_path; }
  void SetClipboardText(const QString& text) override { clipboard = text; }
  void OpenAddress(const QUrl& address) override { opened << address; }

  QStringList messages;
  QStringList previews;  // the PDF files shown in print previews
  QString clipboard;
  QList<QUrl> opened;
};

// The GBK bytes of a text, as the product writes its files.
QByteArray Gbk(const QString& text);
// The whole content of a file; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& bytes);

// Points the user's data, cache and configuration folders at a fresh
// temporary folder for as long as it lives.
class PrivateFolders {
 public:
  PrivateFolders();
  QString Root() const;
  QString Data() const { return Root() + QStringLiteral(u"/data"); }
  QString Cache() const { return Root() + QStringLiteral(u"/cache"); }
  QString Config() const { return Root() + QStringLiteral(u"/config"); }

 private:
  tavrin::test::TempFolder root_;
};

// A web server on 127.0.0.1, on a port the system picks, for the product's
// online paths: it answers GET requests from a table of paths (404 for the
// rest) and records them, or never answers at all.
class LocalSite : public QObject {
 public:
  LocalSite();
  // The answer to a path, as the request names it once its escapes are decoded
  // ("/P20111229/jieqi/立春.htm").
  void Answer(const QString& path, const QByteArray& body,
              const QByteArray& content_type = QByteArrayLiteral("text/plain"));
  // From now on requests are read and recorded but never answered.
  void NeverAnswer() { silent_ = true; }
  // "http://127.0.0.1:<port>", with no closing "/".
  QUrl Address() const;

  QByteArray requests;  // every request's bytes, in the order they came
  QStringList paths;    // every requested path, decoded

 private:
  void Serve(QTcpSocket* socket, QByteArray& received);

  QTcpServer server_;
  QHash<QString, std::pair<QByteArray, QByteArray>> answers_;  // path → content type, body
  bool silent_ = false;
};

// Runs `open`, which opens a modal window and returns when it is closed, and
// closes the first modal window that shows meanwhile, once `inspect` has looked
// at it. Gives that window's class and title as "Class: title", or "" when
// none showed within `timeout_ms`.
QString CloseNextModalWindow(const std::function<void()>& open, int timeout_ms = 10000,
                             const std::function<void(QWidget&)>& inspect = {});

// Waits until the application has handled every event and queued call posted
// before this one: a later event cannot have been answered by then, so what
// did not happen by this point was not about to.
bool DrainPostedEvents(int timeout_ms = 10000);

// The fixture of the window tests: fresh folders, desktop and announcement for
// each test function, and the main window over them.
class WindowTest : public QObject {
  Q_OBJECT

 public:
  WindowTest();
  ~WindowTest() override;

 protected:
  // The day the tests open the window on, unless they say otherwise.
  static constexpr DateTime kToday{2024, 3, 5, 14, 0, 0};

  // The main window made and shown, not yet started.
  MainWindow& Make();
  // The main window as the application opens it on `now`: shown, active, started.
  MainWindow& Open(const DateTime& now = kToday);
  // Waits until the start-up report (the four-pillar page) is shown.
  void WaitForStartupPage();
  // Runs a script in the shown page (in the application's own script world,
  // which the page's scripts cannot reach) and waits for its answer: the page
  // that answers is the one on screen once every earlier request to it is done.
  QVariant AskPage(const QString& script);

  template <typename Control>
  Control* Find(const char16_t* name) const {
    return WindowObject()->findChild<Control*>(QString::fromUtf16(name));
  }
  QComboBox* Combo(const char16_t* name) const;
  // Selects `item` of a list as the user does, so that its handler runs.
  void Choose(const char16_t* combo_name, const QString& item);
  void Click(const char16_t* button_name);
  // Chinese cannot be typed key by key: it arrives from an input method.
  void Type(const char16_t* edit_name, const QString& text);

  // The folder of the product's pages, ending in "/".
  QString DataDir() const;
  // The shown page's local file, full address and title.
  QString ShownFile() const;
  QString ShownAddress() const;
  QString ShownTitle() const;

  std::unique_ptr<PrivateFolders> folders_;
  RecordingDesktop desktop_;
  std::unique_ptr<MainWindow> window_;

 private:
  QObject* WindowObject() const;

 private slots:
  void init();
  void cleanup();
};

}  // namespace tavrin::gui::test
