/*
 * Shared helpers of the window tests: file helpers over GBK bytes, private XDG folders, a loopback
 * HTTP server answering from a table, a watcher that closes modal windows, and the WindowTest
 * fixture. Before each test function, init makes fresh folders and a fresh recording desktop. Make
 * or Open then builds the main window over the data locations resolved once those folders'
 * variables are set. cleanup destroys the window before the folders. Every helper that waits spins
 * the event loop through qWaitFor or a timer rather than blocking it.
 */
#include "window_test_support.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QtTest>

#include "core/site/announcement.hpp"
#include "core/text/encoding.hpp"
#include "gui/app/app_paths.hpp"
#include "gui/app/main_window.hpp"
#include "gui/view/report_view.hpp"

namespace tavrin::gui::test {

QByteArray Gbk(const QString& text) { return QByteArray::fromStdString(Utf8ToGbk(text.toStdString()).text); }

QByteArray ReadFile(const QString& path) {
  return QByteArray::fromStdString(tavrin::test::ReadFile(path.toStdString()).value_or(std::string()));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // On failure QVERIFY2 returns from this function, so nothing is written and the running test is
  // marked failed.
  QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
  file.write(bytes);
}

PrivateFolders::PrivateFolders() {
  for (const QString& folder : {Data(), Cache(), Config()}) QDir().mkpath(folder);
  // Qt's standard paths on Linux read these variables, so everything the product stores lands
  // under Root().
  qputenv("XDG_DATA_HOME", Data().toUtf8());
  qputenv("XDG_CACHE_HOME", Cache().toUtf8());
  qputenv("XDG_CONFIG_HOME", Config().toUtf8());
}

QString PrivateFolders::Root() const { return QString::fromStdString(root_.Root().string()); }

LocalSite::LocalSite() {
  if (!server_.listen(QHostAddress::LocalHost)) qFatal("no port on 127.0.0.1 to listen on");
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // Each connection gets its own buffer, held by its readyRead handler, so a request split
      // over several reads is joined before parsing and concurrent connections never mix.
      auto received = std::make_shared<QByteArray>();
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] { Serve(socket, *received); });
    }
  });
}

void LocalSite::Answer(const QString& path, const QByteArray& body, const QByteArray& content_type) {
  answers_.insert(path, {content_type, body});
}

QUrl LocalSite::Address() const {
  return QUrl(QStringLiteral(u"http://127.0.0.1:%1").arg(server_.serverPort()));
}

void LocalSite::Serve(QTcpSocket* socket, QByteArray& received) {
  const QByteArray bytes = socket->readAll();
  requests += bytes;
  received += bytes;
  const qsizetype header_end = received.indexOf("\r\n\r\n");
  if (header_end < 0) return;  // the request line and headers are still coming
  const QList<QByteArray> request_line = received.left(received.indexOf("\r\n")).split(' ');
  // For a request line "GET /a%20b.htm?x=1 HTTP/1.1", element 1 decodes to "/a b.htm?x=1" and the
  // cut below leaves "/a b.htm"; a line with no space yields an empty path.
  QString path = QUrl::fromPercentEncoding(request_line.value(1));
  path = path.left(path.indexOf(u'?') < 0 ? path.size() : path.indexOf(u'?'));
  paths << path;
  // Dropping the buffer also drops anything after the headers, such as a body, so a later request
  // on this socket starts clean.
  received.clear();
  // A silent site still records the request in requests and paths above.
  if (silent_) return;  // keeps the client waiting
  const auto answer = answers_.constFind(path);
  const QByteArray status = answer == answers_.constEnd() ? "404 Not Found" : "200 OK";
  const QByteArray body = answer == answers_.constEnd() ? QByteArray() : answer->second;
  const QByteArray type = answer == answers_.constEnd() ? QByteArray("text/plain") : answer->first;
  // One answer per connection: HTTP/1.0 with Content-Length and Connection: close, then the socket
  // is shut, and deleted once disconnected.
  socket->write("HTTP/1.0 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  socket->disconnectFromHost();
}

QString CloseNextModalWindow(const std::function<void()>& open, int timeout_ms,
                             const std::function<void(QWidget&)>& inspect) {
  QString seen;
  QElapsedTimer waited;
  waited.start();
  QTimer watch;
  watch.setInterval(20);
  // Polled every 20 ms while open() runs its nested modal loop, since this call does not return
  // until the window closes.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // A modal window may take a while between being made and being shown
      // (the print preview renders its pages first): it is closed once shown.
      if (!widget->isModal()) continue;
      // Recorded before the window is visible, so once a modal was seen the timeout below no
      // longer stops the watch; it keeps waiting for that window to show.
      seen = QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(u": ") +
             widget->windowTitle();
      if (!widget->isVisible()) return;
      watch.stop();
      if (inspect) inspect(*widget);
      // A dialog is rejected so its exec() loop ends with Rejected; any other modal widget is
      // closed.
      if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        dialog->reject();
      } else {
        widget->close();
      }
      return;
    }
    if (seen.isEmpty() && waited.elapsed() > timeout_ms) watch.stop();
  });
  watch.start();
  open();
  return seen;
}

bool DrainPostedEvents(int timeout_ms) {
  // Shared, so that a call that comes after a timeout has something to set.
  auto reached = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(
      qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([&reached] { return *reached; }, timeout_ms);
}

WindowTest::WindowTest() = default;
WindowTest::~WindowTest() = default;

void WindowTest::init() {
  folders_ = std::make_unique<PrivateFolders>();
  // A fresh desktop per test, so messages, previews and opened addresses never carry over from an
  // earlier test.
  desktop_ = RecordingDesktop();
  SetAnnouncementText("");
}

void WindowTest::cleanup() {
  // The window goes first because it was made over paths inside the folders.
  window_.reset();
  folders_.reset();
}

MainWindow& WindowTest::Make() {
  window_ = std::make_unique<MainWindow>(desktop_, ResolvePlatformDataLocations());
  window_->show();
  return *window_;
}

MainWindow& WindowTest::Open(const DateTime& now) {
  Make();
  window_->activateWindow();
  // A window that never activates only warns; Start still runs, after show and activation.
  if (!QTest::qWaitForWindowActive(window_.get())) qWarning("the window did not become active");
  window_->Start(now);
  return *window_;
}

void WindowTest::WaitForStartupPage() {
  QTRY_COMPARE_WITH_TIMEOUT(ShownFile(), DataDir() + QStringLiteral(u"生辰八字.htm"), 10000);
  // Loaded too, so that a later wait for a load is not answered by this one.
  QTRY_VERIFY_WITH_TIMEOUT(!window_->View()->page()->isLoading(), 10000);
}

QVariant WindowTest::AskPage(const QString& script) {
  // Shared so that a callback arriving after the wait timed out still writes into live storage; an
  // unanswered script yields an invalid QVariant.
  auto answer = std::make_shared<std::optional<QVariant>>();
  window_->View()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                         [answer](const QVariant& result) { *answer = result; });
  if (!QTest::qWaitFor([&answer] { return answer->has_value(); }, 10000))
    qWarning("the page did not answer: %s", qPrintable(script));
  return answer->value_or(QVariant());
}

QObject* WindowTest::WindowObject() const { return window_.get(); }

QComboBox* WindowTest::Combo(const char16_t* name) const { return Find<QComboBox>(name); }

void WindowTest::Choose(const char16_t* combo_name, const QString& item) {
  QComboBox* combo = Combo(combo_name);
  QVERIFY2(combo, qPrintable(QString::fromUtf16(combo_name)));
  const int index = combo->findText(item);
  QVERIFY2(index >= 0, qPrintable(item));
  combo->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt reserves for user choices, so it is emitted
  // by hand to reach handlers connected to it.
  emit combo->activated(index);  // as a choice made by the user
}

void WindowTest::Click(const char16_t* button_name) {
  QPushButton* button = Find<QPushButton>(button_name);
  QVERIFY2(button, qPrintable(QString::fromUtf16(button_name)));
  QTest::mouseClick(button, Qt::LeftButton);
}

void WindowTest::Type(const char16_t* edit_name, const QString& text) {
  QLineEdit* edit = Find<QLineEdit>(edit_name);
  QVERIFY2(edit, qPrintable(QString::fromUtf16(edit_name)));
  edit->setFocus();
  // The commit string is inserted at the cursor as a finished composition, so typing into a filled
  // edit appends rather than replaces when the cursor is at the end.
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(edit, &commit);
}

QString WindowTest::DataDir() const { return folders_->Data() + QStringLiteral(u"/Harlune/Tavrin/"); }
// Empty for an address that is not a local file, such as about:blank; ShownAddress gives the full
// address then.
QString WindowTest::ShownFile() const { return window_->View()->url().toLocalFile(); }
QString WindowTest::ShownAddress() const { return window_->View()->url().toString(); }
QString WindowTest::ShownTitle() const { return window_->View()->title(); }

}  // namespace tavrin::gui::test
