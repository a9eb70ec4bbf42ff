// The product online: the site address comes from TAVRIN_SITE, set here to a
// server on 127.0.0.1 before anything reads it (it is read once a process), so
// these tests have a program of their own. They cover the announcement fetched
// at start-up, the home page opened at closing, and the site's pages behind the
// solar-term links and the patron-Buddha button.
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "core/io/product.hpp"
#include "gui/app/control_names.hpp"
#include "gui/app/main_window.hpp"
#include "gui/view/report_view.hpp"
#include "window_test_support.hpp"

namespace controls = tavrin::gui::controls;
namespace birth_buttons = tavrin::gui::test::birth_buttons;
using tavrin::gui::test::Gbk;
using tavrin::gui::test::LocalSite;
using tavrin::gui::test::ReadFile;
using tavrin::gui::test::WriteFile;

namespace {

// A page of the site as a browser gets it.
QByteArray SitePage(const QString& title) {
  return QStringLiteral(u"<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>%1</body></html>")
      .arg(title)
      .toUtf8();
}

}  // namespace

class OnlineWindowTest : public tavrin::gui::test::WindowTest {
  Q_OBJECT

 public:
  explicit OnlineWindowTest(LocalSite& site) : site_(site) {}

 private:
  // Opens the window and waits until its start-up is over: the announcement
  // has been asked for and, if one came, the chart made again with it.
  void OpenAndSettle() {
    Open();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(DataDir() + QStringLiteral(u"update.ini")), 10000);
    WaitForStartupPage();
  }

  LocalSite& site_;

 private slots:
  void theSiteComesFromTheEnvironment() {
    const std::string_view address = tavrin::SiteAddress();
    QCOMPARE(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
             site_.Address().toString());
    QVERIFY(tavrin::SiteIsOnline());
  }

  void theAnnouncementIsFetchedAtStartUpAndShown() {
    const QByteArray answer = Gbk(QStringLiteral(u"[Velmaro]\r\n公告内容=新版已经发布\r\n"));
    site_.Answer(QStringLiteral(u"/ver/free.txt"), answer);
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(ReadFile(DataDir() + QStringLiteral(u"update.ini")), answer, 10000);
    QVERIFY(site_.paths.contains(QStringLiteral(u"/ver/free.txt")));
    // The four-pillar page is made again, now with the announcement, and shown.
    QTRY_VERIFY_WITH_TIMEOUT(
        ReadFile(DataDir() + QStringLiteral(u"生辰八字.htm")).contains(Gbk(QStringLiteral(u"新版已经发布"))),
        10000);
    QVERIFY(
        ReadFile(DataDir() + QStringLiteral(u"生辰八字.htm")).contains(Gbk(QStringLiteral(u"【强烈推荐】"))));
    QTRY_COMPARE_WITH_TIMEOUT(ShownFile(), DataDir() + QStringLiteral(u"生辰八字.htm"), 10000);

    // The name page shows it too, and names the site as the source of its readings.
    Type(controls::kSurnameEdit, QStringLiteral(u"王"));
    Type(controls::kGivenEdit, QStringLiteral(u"小明"));
    Click(controls::kNameTestButton);
    const QByteArray page = ReadFile(DataDir() + QStringLiteral(u"NamePf.htm"));
    QVERIFY(page.contains(Gbk(QStringLiteral(u"新版已经发布"))));
    QVERIFY(
        page.contains(Gbk(QStringLiteral(u"Tavrin（") + site_.Address().toString() + QStringLiteral(u"）"))));
    QVERIFY(desktop_.messages.isEmpty());
  }

  void closingOpensTheHomePage() {
    OpenAndSettle();
    QVERIFY(desktop_.opened.isEmpty());
    QVERIFY(window_->close());
    QCOMPARE(desktop_.opened, QList<QUrl>{site_.Address()});
  }

  void solarTermLinksAndThePatronBuddhaGoToTheSite() {
    site_.Answer(QStringLiteral(u"/P20111229/jieqi/立春.htm"), SitePage(QStringLiteral(u"立春 (site)")),
                 QByteArrayLiteral("text/html"));
    site_.Answer(QStringLiteral(u"/P20111229/bmf/虎.htm"), SitePage(QStringLiteral(u"虎 (site)")),
                 QByteArrayLiteral("text/html"));
    OpenAndSettle();
    Choose(controls::kSolarYear, QStringLiteral(u"2010"));
    Choose(controls::kSolarMonth, QStringLiteral(u"2"));
    Choose(controls::kSolarDay, QStringLiteral(u"10"));
    Click(birth_buttons::kSolarTerm);
    QTRY_COMPARE_WITH_TIMEOUT(ShownFile(), DataDir() + QStringLiteral(u"jieqi.htm"), 10000);

    // A term's link as the page has it: the name in GBK escapes (立春 is C1 A2 B4 BA).
    window_->View()->setUrl(
        QUrl(QUrl::fromLocalFile(DataDir()).toString() + QStringLiteral(u"ok.htm?jq=%C1%A2%B4%BA")));
    QTRY_COMPARE_WITH_TIMEOUT(ShownTitle(), QStringLiteral(u"立春 (site)"), 10000);
    QVERIFY2(site_.paths.contains(QStringLiteral(u"/P20111229/jieqi/立春.htm")),
             qPrintable(site_.paths.join(u' ')));
    QCOMPARE(ShownAddress(), site_.Address().toString() + QStringLiteral(u"/P20111229/jieqi/立春.htm"));

    Click(controls::kPatronBuddhaButton);
    QTRY_COMPARE_WITH_TIMEOUT(ShownTitle(), QStringLiteral(u"虎 (site)"), 10000);
    QCOMPARE(ShownAddress(), site_.Address().toString() + QStringLiteral(u"/P20111229/bmf/虎.htm"));
  }

  // A page of the site may show the site's images; one from elsewhere (here
  // the same server under another name) is never asked for.
  void aSitePageLoadsOnlyTheSitesOwnImages() {
    const QString elsewhere = QStringLiteral(u"http://localhost:%1").arg(site_.Address().port());
    site_.Answer(QStringLiteral(u"/P20111229/bmf/images.htm"),
                 QStringLiteral(u"<html><head><title>images</title></head><body><img src='/own.png'>"
                                u"<img src='%1/elsewhere.png'></body></html>")
                     .arg(elsewhere)
                     .toUtf8(),
                 QByteArrayLiteral("text/html"));
    OpenAndSettle();
    QSignalSpy loaded(window_->View(), &QWebEngineView::loadFinished);
    window_->View()->ShowAddress(
        QUrl(site_.Address().toString() + QStringLiteral(u"/P20111229/bmf/images.htm")));
    // A page's load ends only once each of its images has been answered or
    // refused, and this server records a request before it answers: after the
    // load every image the engine asked for is in the list.
    QVERIFY(loaded.wait(10000));
    QCOMPARE(ShownTitle(), QStringLiteral(u"images"));
    QVERIFY2(site_.paths.contains(QStringLiteral(u"/own.png")), qPrintable(site_.paths.join(u' ')));
    QVERIFY2(!site_.paths.contains(QStringLiteral(u"/elsewhere.png")), qPrintable(site_.paths.join(u' ')));
  }
};

// Like QTEST_MAIN, with the site started and named before the tests run.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setAttribute(Qt::AA_Use96Dpi, true);
  LocalSite site;
  qputenv(tavrin::kSiteAddressVariable.data(), site.Address().toString().toUtf8());
  OnlineWindowTest test(site);
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "online_window_test.moc"
