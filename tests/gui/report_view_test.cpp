// What the window does with its report view: the solar-term links and the
// site's pages, the patron Buddha, copy, print, and the announcement.
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QtTest>
#include <memory>
#include <optional>

#include "core/site/announcement.hpp"
#include "core/text/encoding.hpp"
#include "gui/app/app_paths.hpp"
#include "gui/app/control_names.hpp"
#include "gui/app/main_window.hpp"
#include "gui/print/print_preview.hpp"
#include "gui/view/report_view.hpp"
#include "window_test_support.hpp"

using tavrin::gui::MainWindow;
namespace controls = tavrin::gui::controls;
using tavrin::gui::ReportView;
using tavrin::gui::test::Gbk;
using tavrin::gui::test::PrivateFolders;
using tavrin::gui::test::ReadFile;
using tavrin::gui::test::RecordingDesktop;

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A web server on 127.0.0.1 that answers every request with one body, or
// never answers at all.
class AnnouncementServer : public QObject {
 public:
  explicit AnnouncementServer(std::optional<QByteArray> body) : body_(std::move(body)) {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        requests += socket->readAll();
        if (!body_) return;  // keeps the client waiting
        socket->write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body_->size()) + "\r\n\r\n" +
                      *body_);
        socket->disconnectFromHost();
      });
    });
  }
  QUrl Site() const { return QUrl(QStringLiteral(u"http://127.0.0.1:%1").arg(server_.serverPort())); }
  QByteArray requests;

 private:
  QTcpServer server_;
  std::optional<QByteArray> body_;
};

// The resident memory of this process and of every process it started (the
// browser engine's), in kilobytes.
long ProcessTreeKilobytes() {
  const auto field = [](int pid, const char* file) {
    QFile proc(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    return proc.open(QIODevice::ReadOnly) ? proc.readAll() : QByteArray();
  };
  const auto parent = [&](int pid) {
    const QByteArray stat = field(pid, "stat");
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toInt();
  };
  const int self = static_cast<int>(QCoreApplication::applicationPid());
  long total = 0;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool numeric = false;
    const int pid = entry.toInt(&numeric);
    if (!numeric) continue;
    for (int ancestor = pid, depth = 0; ancestor > 1 && depth < 8; ancestor = parent(ancestor), ++depth) {
      if (ancestor != self) continue;
      for (const QByteArray& line : field(pid, "status").split('\n'))
        if (line.startsWith("VmRSS:")) total += line.mid(6).trimmed().split(' ').value(0).toLong();
      break;
    }
  }
  return total;
}

}  // namespace

class ReportViewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<PrivateFolders> folders_;
  RecordingDesktop desktop_;
  std::unique_ptr<MainWindow> window_;

  // Opens the window and waits for its start-up page.
  void Open(const tavrin::DateTime& now = {2024, 3, 5, 14, 0, 0}) {
    window_ = std::make_unique<MainWindow>(desktop_, tavrin::gui::ResolvePlatformDataLocations());
    window_->show();
    window_->Start(now);
    QTRY_VERIFY_WITH_TIMEOUT(Shown().endsWith(QStringLiteral(u"生辰八字.htm")), 10000);
    // Loaded too, so that a later wait for a load is not answered by this one.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->View()->page()->isLoading(), 10000);
  }
  QString DataDir() const { return folders_->Data() + QStringLiteral(u"/Harlune/Tavrin/"); }
  QString Shown() const { return window_->View()->url().toString(); }
  QString ShownTitle() const { return window_->View()->title(); }
  void Choose(const char16_t* combo_name, const QString& item) {
    auto* combo = window_->findChild<QComboBox*>(QString::fromUtf16(combo_name));
    combo->setCurrentIndex(combo->findText(item));
  }

 private slots:
  void init() {
    folders_ = std::make_unique<PrivateFolders>();
    desktop_ = RecordingDesktop();
    tavrin::SetAnnouncementText("");
  }
  void cleanup() {
    window_.reset();
    folders_.reset();
  }

  void solarTermLinksShowTheSitePageAndNeverTheLocalFile() {
    Open();
    WriteBytes(DataDir() + QStringLiteral(u"ok.htm"), QByteArray());
    // The view encodes a link's key in the page's GBK; capitals change nothing.
    for (const auto& [link, title] :
         {std::pair{QStringLiteral(u"ok.htm?jq=%C1%A2%B4%BA"), QStringLiteral(u"立春")},
          std::pair{QStringLiteral(u"OK.HTM?JQ=%B6%AC%D6%C1"), QStringLiteral(u"冬至")}}) {
      window_->View()->setUrl(QUrl(QUrl::fromLocalFile(DataDir()).toString() + link));
      QTRY_COMPARE_WITH_TIMEOUT(ShownTitle(), title, 10000);
      QVERIFY(Shown().startsWith(QStringLiteral(u"tavrin://site/P20111229/jieqi/")));
    }
    // A page of the system's own is never refused.
    window_->View()->ShowFile((DataDir() + QStringLiteral(u"生辰八字.htm")).toStdString());
    QTRY_VERIFY_WITH_TIMEOUT(Shown().endsWith(QStringLiteral(u"生辰八字.htm")), 10000);
    // Loaded too, so that a later wait for a load is not answered by this one.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->View()->page()->isLoading(), 10000);
  }

  void thePatronBuddhaBeforeLichunIsThePreviousYears() {
    Open();
    Choose(controls::kSolarYear, QStringLiteral(u"2010"));
    Choose(controls::kSolarMonth, QStringLiteral(u"2"));
    Choose(controls::kSolarDay, QStringLiteral(u"3"));
    window_->RunBirthPage(tavrin::calendar::BirthPages().front());
    window_->ShowPatronBuddha();  // 2010-02-03 is still the year of the ox (己丑)
    QTRY_COMPARE_WITH_TIMEOUT(ShownTitle(), QStringLiteral(u"牛年本命佛"), 10000);
    QVERIFY(window_->View()->url().path().endsWith(QStringLiteral(u"/bmf/牛.htm")));
  }

  void aLongBatchPreviewsWithinBoundedMemory() {
#if defined(__SANITIZE_ADDRESS__)
    // A measure of memory and of a long render: under AddressSanitizer the
    // shadow memory and the slowed engine say nothing about either.
    QSKIP("a measure of memory and time, not meaningful under AddressSanitizer");
#endif
    Open();
    tavrin::GbkText names;  // narrow literals are GBK in this build
    for (int i = 0; i < 10000; ++i) names += i % 2 ? "王小明 " : "欧阳娜娜 ";
    // The start-up page may still be loading: wait for the batch page's own load.
    bool batch_page_loaded = false;
    QObject listening;  // the connection ends with this function
    connect(window_->View(), &QWebEngineView::loadFinished, &listening, [&] {
      batch_page_loaded = batch_page_loaded || Shown().endsWith(QStringLiteral(u"批量测名.htm"));
    });
    window_->StartBatch(names, false);
    // As long as the render's wait below: on a machine busy with other work,
    // scoring and laying out 10,000 names took more than 30 s once.
    QTRY_VERIFY_WITH_TIMEOUT(batch_page_loaded, 60000);
    QElapsedTimer rendering;
    rendering.start();
    window_->PrintPage();
    QTRY_COMPARE_WITH_TIMEOUT(desktop_.previews.size(), 1, 60000);
    tavrin::gui::PrintPreviewDialog preview(desktop_.previews.first(), window_.get());
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.grab();  // the visible pages, drawn
    const long megabytes = ProcessTreeKilobytes() / 1024;
    qInfo("10,000 names: %d pages in %lld ms; the application and its engine hold %ld MB",
          preview.PageCount(), rendering.elapsed(), megabytes);
    QVERIFY(preview.PageCount() >= 30);
    QVERIFY(megabytes < 1024);
  }

  void thePatronBuddhaReadsTheDateOnScreen() {
    Open();
    Choose(controls::kSolarYear, QStringLiteral(u"2011"));  // no report has read the lists since
    Choose(controls::kSolarMonth, QStringLiteral(u"6"));
    window_->ShowPatronBuddha();
    QTRY_COMPARE_WITH_TIMEOUT(ShownTitle(), QStringLiteral(u"兔年本命佛"), 10000);
  }

  void everyNewPageOpensAtItsTop() {
    Open();
    ShowNameReport(QStringLiteral(u"王"), QStringLiteral(u"小明"));
    // Scrolled down once, by a script in the application's own world: End keys
    // pressed until the view reports a position would still be on their way,
    // and the last of them would scroll the next page as well.
    window_->View()->page()->runJavaScript(QStringLiteral("window.scrollTo(0, document.body.scrollHeight);"),
                                           QWebEngineScript::ApplicationWorld);
    QTRY_VERIFY_WITH_TIMEOUT(window_->View()->page()->scrollPosition().y() > 100, 10000);
    ShowNameReport(QStringLiteral(u"李"), QStringLiteral(u"思源"));  // the same file, written again
    QTRY_COMPARE_WITH_TIMEOUT(window_->View()->page()->scrollPosition().y(), 0.0, 10000);
  }

  void copyPutsThePageTextOnTheClipboard() {
    Open();
    WriteBytes(
        DataDir() + QStringLiteral(u"copy.htm"),
        Gbk(QStringLiteral(u"<html><head><meta "
                           u"charset=gb2312></head><body><p>王&nbsp;小明</p><p>九十一分</p></body></html>")));
    QSignalSpy loaded(window_->View(), &QWebEngineView::loadFinished);
    window_->View()->ShowFile((DataDir() + QStringLiteral(u"copy.htm")).toStdString());
    QVERIFY(loaded.wait(10000));
    window_->CopyPage();
    QTRY_COMPARE_WITH_TIMEOUT(desktop_.messages.size(), 1, 10000);
    QCOMPARE(desktop_.messages.first(), QStringLiteral(u"已经成功复制了!"));
    QCOMPARE(desktop_.clipboard, QStringLiteral(u"王 小明\n\n九十一分"));
  }

  // The text of a PDF file as poppler reads it.
  static QString PdfText(const QString& pdf_path) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) qFatal("pdftotext (poppler-utils) is needed by this test");
    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf_path, QStringLiteral("-")});
    reader.waitForFinished(30000);
    // Without the blanks and line ends that the page's table cells leave between characters.
    return QString::fromUtf8(reader.readAllStandardOutput())
        .remove(QRegularExpression(QStringLiteral("\\s")));
  }
  void ShowNameReport(const QString& surname, const QString& given) {
    window_->findChild<QLineEdit*>(QString::fromUtf16(controls::kSurnameEdit))->setText(surname);
    window_->findChild<QLineEdit*>(QString::fromUtf16(controls::kGivenEdit))->setText(given);
    QSignalSpy loaded(window_->View(), &QWebEngineView::loadFinished);
    window_->RunNameTest();
    QVERIFY(loaded.wait(10000));
  }

  void printingKeepsThePagesText() {
    Open();
    ShowNameReport(QStringLiteral(u"王"), QStringLiteral(u"小明"));
    QTemporaryDir output;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output.filePath(QStringLiteral(u"page.pdf")));
    QVERIFY(window_->View()->PrintTo(printer));
    const QString text = PdfText(output.filePath(QStringLiteral(u"page.pdf")));
    // The name's characters stand in table cells, each with its traditional form and reading.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral(u"王.{0,12}小.{0,12}明"))),
             qPrintable(text.left(300)));
    // Vector output: a report of a few pages is far from a page-sized bitmap each.
    QVERIFY(QFileInfo(output.filePath(QStringLiteral(u"page.pdf"))).size() < 2'000'000);
  }

  void thePreviewShowsThePagesPdfAndRendersOneAtATime() {
    Open();
    ShowNameReport(QStringLiteral(u"欧阳"), QStringLiteral(u"娜娜"));
    auto* print = window_->findChild<QPushButton*>(QString::fromUtf16(controls::kPrintButton));
    QElapsedTimer rendering;
    rendering.start();
    window_->PrintPage();
    QVERIFY(!print->isEnabled());  // while the page renders
    window_->PrintPage();          // a second request is not a second render
    QTRY_COMPARE_WITH_TIMEOUT(desktop_.previews.size(), 1, 10000);
    qInfo("name report rendered as PDF in %lld ms", rendering.elapsed());
    QVERIFY(print->isEnabled());
    // A render of the test's own through the same view is the sentinel: the
    // engine answers a page's renders in the order asked, so a second render
    // of the window's would have reached the desktop before this one returns.
    auto sentinel = std::make_shared<std::optional<QString>>();
    QVERIFY(window_->View()->RenderPdf([sentinel](const QString& path) { *sentinel = path; }));
    QTRY_VERIFY_WITH_TIMEOUT(sentinel->has_value(), 10000);
    QVERIFY(!sentinel->value().isEmpty());
    QVERIFY(tavrin::gui::test::DrainPostedEvents());
    QCOMPARE(desktop_.previews.size(), 1);
    const QString text = PdfText(desktop_.previews.first());
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral(u"欧.{0,12}阳.{0,12}娜.{0,12}娜"))),
             qPrintable(text.left(300)));
    tavrin::gui::PrintPreviewDialog preview(desktop_.previews.first(), window_.get());
    QVERIFY(preview.PageCount() >= 2);
  }

  void anAnnouncementShowsInTheChartAndLaterNamePages() {
    Open();
    AnnouncementServer server(Gbk(QStringLiteral(u"[Velmaro]\r\n公告内容=新版已经发布\r\n")));
    window_->StartAnnouncementTask(server.Site(), {2024, 3, 5, 14, 0, 0});
    QTRY_VERIFY_WITH_TIMEOUT(
        ReadFile(DataDir() + QStringLiteral(u"生辰八字.htm")).contains(Gbk(QStringLiteral(u"新版已经发布"))),
        10000);
    QVERIFY(server.requests.startsWith("GET /ver/free.txt"));
    QVERIFY(server.requests.contains("Content-Type: application/x-www-form-urlencoded"));
    QVERIFY(
        ReadFile(DataDir() + QStringLiteral(u"生辰八字.htm")).contains(Gbk(QStringLiteral(u"【强烈推荐】"))));

    window_->findChild<QLineEdit*>(QString::fromUtf16(controls::kSurnameEdit))
        ->setText(QStringLiteral(u"王"));
    window_->findChild<QLineEdit*>(QString::fromUtf16(controls::kGivenEdit))
        ->setText(QStringLiteral(u"小明"));
    window_->RunNameTest();
    QVERIFY(
        ReadFile(DataDir() + QStringLiteral(u"NamePf.htm")).contains(Gbk(QStringLiteral(u"新版已经发布"))));
    QVERIFY(!ReadFile(DataDir() + QStringLiteral(u"NamePf2011.htm"))
                 .contains(Gbk(QStringLiteral(u"新版已经发布"))));
  }

  void anAnswerWithoutTheKeyChangesNothing() {
    for (const QByteArray& body : {Gbk(QStringLiteral(u"[Velmaro]\r\n其他=1\r\n")), QByteArray()}) {
      Open();
      AnnouncementServer server(body);
      window_->StartAnnouncementTask(server.Site(), {2024, 3, 5, 14, 0, 0});
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(DataDir() + QStringLiteral(u"update.ini")), 10000);
      QCOMPARE(ReadFile(DataDir() + QStringLiteral(u"update.ini")), body);
      QVERIFY(tavrin::AnnouncementText().empty());
      window_.reset();
      QFile::remove(DataDir() + QStringLiteral(u"update.ini"));
    }
  }

  void aServerThatNeverAnswersHoldsNothingUp() {
    Open();
    AnnouncementServer server(std::nullopt);
    window_->StartAnnouncementTask(server.Site(), {2024, 3, 5, 14, 0, 0});
    QTRY_VERIFY_WITH_TIMEOUT(!server.requests.isEmpty(), 10000);
    window_->RunNameTest();  // the window goes on working
    QCOMPARE(desktop_.messages.last(), QStringLiteral(u"请输入宝宝姓氏"));
    QElapsedTimer closing;
    closing.start();
    QVERIFY(window_->close());
    window_.reset();
    QVERIFY(closing.elapsed() < 2000);
  }
};

QTEST_MAIN(ReportViewTest)
#include "report_view_test.moc"
