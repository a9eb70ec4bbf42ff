// What the window keeps out: pages that are not the product's (local files
// outside the data folder, web pages loaded by a page itself), a stale page
// after a failed write, and a second window on the same data folder.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include "core/settings/data_locations.hpp"
#include "gui/app/app_paths.hpp"
#include "gui/app/control_names.hpp"
#include "gui/app/data_folder_claim.hpp"
#include "gui/app/main_window.hpp"
#include "gui/view/report_view.hpp"
#include "window_test_support.hpp"

namespace controls = tavrin::gui::controls;
using tavrin::gui::ReportView;
using tavrin::gui::test::Gbk;
using tavrin::gui::test::LocalSite;
using tavrin::gui::test::WriteFile;

namespace {

// Each page carries a marker in its bottom left corner that the tests colour
// once it has loaded: seen on screen, it shows the page has been drawn since.
QByteArray Page(const QString& head, const QString& body) {
  return Gbk(QStringLiteral(u"<html><head><meta charset=gb2312>%1</head><body style='margin:0'>%2"
                            u"<div id=drawn style='position:fixed;left:0;bottom:0;width:16px;height:16px;"
                            u"background:#ffffff'></div></body></html>")
                 .arg(head, body));
}

// A page that is all red: seen through a frame, it shows whether the frame loaded.
const QByteArray kRedPage = Page({}, QStringLiteral(u"<div style='background:#ff0000;height:2000px'></div>"));

}  // namespace

class WindowSafetyTest : public tavrin::gui::test::WindowTest {
  Q_OBJECT

 private:
  ReportView* View() const { return window_->View(); }
  QString Status() const { return window_->statusBar()->currentMessage(); }

  // Shows a page of the data folder and waits until it is loaded.
  void ShowDataPage(const QString& name, const QByteArray& bytes) {
    WriteFile(DataDir() + name, bytes);
    QSignalSpy loaded(View(), &QWebEngineView::loadFinished);
    View()->ShowFile((DataDir() + name).toStdString());
    QVERIFY(loaded.wait(10000));
    QCOMPARE(ShownFile(), DataDir() + name);
  }

  // Whether the view shows red at a point once the shown page, with all it
  // loaded, is on screen: its marker is given a colour no earlier drawing had,
  // and the point is read from the first picture that shows it.
  bool RedAt(const QPoint& point) {
    const QColor mark(0, ++marks_, 255);
    AskPage(
        QStringLiteral("document.getElementById('drawn').style.background = '%1'; true").arg(mark.name()));
    const QPoint marker(8, View()->height() - 8);
    QColor seen;
    const bool drawn = QTest::qWaitFor(
        [&] {
          const QImage picture = View()->grab().toImage();
          seen = picture.pixelColor(point);
          return picture.pixelColor(marker) == mark;
        },
        10000);
    if (!drawn) qWarning("the page was not drawn again");
    return drawn && seen.red() > 200 && seen.green() < 60 && seen.blue() < 60;
  }
  int marks_ = 0;

 private slots:
  // What a frame or an image shows is drawn in the page, so the view's pixels
  // tell whether it loaded. A page of the data folder loads no local file
  // (an escape with ".." included) into a frame or an image: the engine keeps
  // local pages off other files, the data folder's own too, which the
  // product's pages never need.
  void aPageLoadsNoLocalFileIntoAFrameOrImage() {
    Open();
    WaitForStartupPage();
    // Beside the data folder's parents: DataDir() is <root>/data/Harlune/Tavrin/.
    const QString outside = folders_->Root() + QStringLiteral(u"/outside/");
    QVERIFY(QDir().mkpath(outside));
    WriteFile(outside + QStringLiteral(u"red.htm"), kRedPage);
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(outside + QStringLiteral(u"red.png")));
    ShowDataPage(QStringLiteral(u"red.htm"), kRedPage);
    QVERIFY(RedAt({100, 100}));  // the probe sees red where there is red

    const QString escape = QUrl::fromLocalFile(DataDir()).toString() + QStringLiteral(u"../../../outside/");
    const QString frame =
        QStringLiteral(u"<iframe src='%1' style='border:0;width:300px;height:200px'></iframe>");
    const QString image = QStringLiteral(u"<img src='%1' width=300 height=200>");
    const QString cases[] = {
        frame.arg(QUrl::fromLocalFile(outside + QStringLiteral(u"red.htm")).toString()),
        frame.arg(escape + QStringLiteral(u"red.htm")),
        frame.arg(QStringLiteral(u"../../../outside/red.htm")),
        frame.arg(QStringLiteral(u"red.htm")),
        image.arg(QUrl::fromLocalFile(outside + QStringLiteral(u"red.png")).toString()),
        image.arg(escape + QStringLiteral(u"red.png")),
    };
    for (const QString& body : cases) {
      View()->ShowNothing();
      ShowDataPage(QStringLiteral(u"framed.htm"), Page({}, body));
      QVERIFY2(!RedAt({100, 100}), qPrintable(body));
    }
    QVERIFY(desktop_.opened.isEmpty());
  }

  // Neither a refresh nor a frame, image or link of a page takes the view
  // anywhere by itself; a click on a web link opens the browser.
  void aPageGoesNowhereByItself() {
    Open();
    WaitForStartupPage();
    LocalSite site;
    site.Answer(QStringLiteral("/frame.htm"), kRedPage, QByteArrayLiteral("text/html"));
    QSignalSpy refused(View(), &ReportView::navigationRefused);
    const QString passwd = QStringLiteral(u"file:///etc/passwd");
    ShowDataPage(QStringLiteral(u"refresh.htm"),
                 Page(QStringLiteral(u"<meta http-equiv=refresh content='0;url=%1'>").arg(passwd),
                      QStringLiteral(u"<iframe src='%1/frame.htm'></iframe><img src='%1/a.png'>"
                                     u"<iframe src='data:text/html,<p>x</p>'></iframe>")
                          .arg(site.Address().toString())));
    QTRY_VERIFY_WITH_TIMEOUT(refused.contains(QVariantList{QUrl(passwd)}), 10000);
    // The page's frames and images were answered or refused before its load
    // ended, and the server records a request before it answers. The refresh,
    // the last thing the page does, was refused; the page on screen, asked
    // after it, is still this one.
    const QString refresh = QUrl::fromLocalFile(DataDir() + QStringLiteral(u"refresh.htm")).toString();
    QCOMPARE(AskPage(QStringLiteral("location.href")).toString(), refresh);
    QCOMPARE(ShownFile(), DataDir() + QStringLiteral(u"refresh.htm"));
    QVERIFY2(site.paths.isEmpty(), qPrintable(site.paths.join(u' ')));
    QVERIFY(Status().contains(QStringLiteral(u"已拒绝打开")));

    // A link the user clicks: a web page goes to the browser, a file outside nowhere.
    for (const QString& target : {QStringLiteral(u"http://example.org/names"), passwd}) {
      ShowDataPage(
          QStringLiteral(u"link.htm"),
          Page({}, QStringLiteral(u"<a href='%1' style='display:block;height:400px'>x</a>").arg(target)));
      refused.clear();
      QTest::mouseClick(View()->focusProxy(), Qt::LeftButton, {}, {50, 50});
      // The click is decided once: handed to the browser, or refused.
      QTRY_VERIFY_WITH_TIMEOUT(
          desktop_.opened.contains(QUrl(target)) || refused.contains(QVariantList{QUrl(target)}), 10000);
      const QString link = QUrl::fromLocalFile(DataDir() + QStringLiteral(u"link.htm")).toString();
      QCOMPARE(AskPage(QStringLiteral("location.href")).toString(), link);
      QCOMPARE(ShownFile(), DataDir() + QStringLiteral(u"link.htm"));
    }
    QCOMPARE(desktop_.opened, QList<QUrl>{QUrl(QStringLiteral(u"http://example.org/names"))});
  }

  // A page whose file cannot be replaced (a folder stands in its place, which
  // stops root too) is reported, and the page it would have replaced, another
  // name's report or another date's chart, is no longer on screen.
  void aPageThatCannotBeWrittenLeavesNoStalePage() {
    Open();
    WaitForStartupPage();
    Type(controls::kSurnameEdit, QStringLiteral(u"王"));
    Type(controls::kGivenEdit, QStringLiteral(u"小明"));

    const struct {
      QString file;
      std::function<void(tavrin::gui::MainWindow&)> run;
    } cases[] = {
        {QStringLiteral(u"NamePf.htm"), [](tavrin::gui::MainWindow& window) { window.RunNameTest(); }},
        {QStringLiteral(u"生辰八字.htm"),
         [](tavrin::gui::MainWindow& window) {
           window.RunBirthPage(tavrin::calendar::BirthPages().front());
         }},
    };
    for (const auto& c : cases) {
      c.run(*window_);
      QTRY_COMPARE_WITH_TIMEOUT(ShownFile(), DataDir() + c.file, 10000);
      QVERIFY(QFile::remove(DataDir() + c.file));
      QVERIFY(QDir().mkdir(DataDir() + c.file));
      Type(controls::kGivenEdit, QStringLiteral(u"思"));
      const QString given = Find<QLineEdit>(controls::kGivenEdit)->text();
      const qsizetype messages = desktop_.messages.size();
      c.run(*window_);
      QCOMPARE(desktop_.messages.size(), messages + 1);
      QVERIFY2(desktop_.messages.last().startsWith(QStringLiteral(u"页面未能写入")),
               qPrintable(desktop_.messages.last()));
      QTRY_COMPARE_WITH_TIMEOUT(ShownAddress(), QStringLiteral(u"about:blank"), 10000);
      QCOMPARE(Status(), QStringLiteral(u"页面未能写入"));
      QCOMPARE(Find<QLineEdit>(controls::kSurnameEdit)->text(), QStringLiteral(u"王"));
      QCOMPARE(Find<QLineEdit>(controls::kGivenEdit)->text(), given);
    }
  }

  // What main() does before it makes the window: the first claim on a data
  // folder holds it and clears dead runs' temporaries; a second is refused
  // with a message and touches nothing.
  void aSecondWindowOnTheSameDataFolderIsRefused() {
    const tavrin::DataLocations locations = tavrin::gui::ResolvePlatformDataLocations();
    const QString stale = DataDir() + QStringLiteral(u"NamePf.htm.tmp-0-1");  // no process has id 0
    WriteFile(stale, "x");
    std::optional<tavrin::InstanceLock> first = tavrin::gui::ClaimDataFolder(locations, desktop_);
    QVERIFY(first && first->held());
    QVERIFY(!QFile::exists(stale));
    QVERIFY(desktop_.messages.isEmpty());

    WriteFile(stale, "x");
    QVERIFY(!tavrin::gui::ClaimDataFolder(locations, desktop_).has_value());
    QCOMPARE(desktop_.messages.size(), 1);
    QVERIFY2(desktop_.messages.first().contains(QStringLiteral(u"已经在运行")),
             qPrintable(desktop_.messages.first()));
    QVERIFY(QFile::exists(stale));

    first.reset();  // the first window ends
    QVERIFY(tavrin::gui::ClaimDataFolder(locations, desktop_).value().held());
  }
};

QTEST_MAIN(WindowSafetyTest)
#include "window_safety_test.moc"
