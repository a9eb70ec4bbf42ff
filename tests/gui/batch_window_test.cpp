// The batch window and the batch run it starts.
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QWebEngineScript>
#include <QtTest>
#include <memory>

#include "core/text/encoding.hpp"
#include "gui/app/app_paths.hpp"
#include "gui/app/control_names.hpp"
#include "gui/app/main_window.hpp"
#include "gui/batch/batch_window.hpp"
#include "gui/view/report_view.hpp"
#include "window_test_support.hpp"

using tavrin::gui::BatchWindow;
using tavrin::gui::MainWindow;
namespace controls = tavrin::gui::controls;
using tavrin::gui::test::Gbk;
using tavrin::gui::test::ReadFile;

class BatchWindowTest : public tavrin::gui::test::WindowTest {
  Q_OBJECT

  QString ArchivePath() const { return DataDir() + QStringLiteral(u"批量测名存档.txt"); }
  QString PagePath() const { return DataDir() + QStringLiteral(u"批量测名.htm"); }
  std::unique_ptr<BatchWindow> OpenBatch() {
    if (!window_) Make();
    auto batch = std::make_unique<BatchWindow>(
        window_->Locations().data_dir, window_->Locations().settings_path,
        [this](tavrin::GbkText input, bool sort) { run_ = window_->StartBatch(std::move(input), sort); },
        window_.get());
    batch->show();
    return batch;
  }
  QPlainTextEdit* Names(BatchWindow& batch) {
    return batch.findChild<QPlainTextEdit*>(QString::fromUtf16(controls::kBatchNamesEdit));
  }
  void Press(BatchWindow& batch, const char16_t* button) {
    QTest::mouseClick(batch.findChild<QPushButton*>(QString::fromUtf16(button)), Qt::LeftButton);
  }
  // Waits until the last run started has ended and the window has handled
  // all it posted: by then a run that changes nothing has changed nothing.
  void WaitForTheRun() {
    if (run_) QVERIFY(run_->wait(10000));  // gone only once it has ended
    QVERIFY(tavrin::gui::test::DrainPostedEvents());
  }

  QPointer<QThread> run_;

 private slots:
  void theListIsKeptBetweenOpenings() {
    auto batch = OpenBatch();
    QCOMPARE(batch->windowTitle(), QStringLiteral(u"批量测名"));
    QCOMPARE(batch->size(), QSize(617, 383));
    // Over the middle of the main window.
    batch->CentreOn(*window_);
    QCOMPARE(batch->frameGeometry().center(), window_->frameGeometry().center());
    QVERIFY(Names(*batch)->toPlainText().isEmpty());
    Names(*batch)->setPlainText(QStringLiteral(u"王小明 李思源\n陈浩"));
    batch->findChild<QCheckBox*>()->setChecked(true);
    Press(*batch, controls::kBatchCloseButton);
    QCOMPARE(ReadFile(ArchivePath()), Gbk(QStringLiteral(u"王小明 李思源\n陈浩")));
    QVERIFY(!QFile::exists(PagePath()));

    auto again = OpenBatch();
    QCOMPARE(Names(*again)->toPlainText(), QStringLiteral(u"王小明 李思源\n陈浩"));
    QVERIFY(again->findChild<QCheckBox*>()->isChecked());
  }

  void startingScoresTheListAndShowsThePage() {
    auto batch = OpenBatch();
    Names(*batch)->setPlainText(QStringLiteral(u"王明 王小明\n李思源"));
    batch->findChild<QCheckBox*>()->setChecked(true);
    Press(*batch, controls::kBatchStartButton);
    QVERIFY(!batch->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(window_->View()->url().toLocalFile(), PagePath(), 10000);
    QCOMPARE(window_->windowTitle(), QStringLiteral(u"Tavrin v3.0"));
    QVERIFY(ReadFile(PagePath())
                .contains(Gbk(QStringLiteral(
                    u"李思源</a>(94) <a href=\"name.htm?xing=%CD%F5&amp;ming=%D0%A1%C3%F7\">王小明</a>(91) "
                    u"<a href=\"name.htm?xing=%CD%F5&amp;ming=%C3%F7\">王明</a>(48.5) "))));
    QCOMPARE(ReadFile(ArchivePath()), Gbk(QStringLiteral(u"王明 王小明\n李思源")));
  }

  void tabLeavesTheListAndSeparatorsAreReadAsTyped() {
    auto batch = OpenBatch();
    QPlainTextEdit* names = Names(*batch);
    names->setFocus();
    QTRY_VERIFY(names->hasFocus());
    QTest::keyClick(names, Qt::Key_Tab);
    QVERIFY(!names->hasFocus());
    QVERIFY(!names->toPlainText().contains(QLatin1Char('\t')));

    // Any separator a parent types; a compound surname scores as the name test does.
    const QString typed = QStringLiteral(u"王小明、李思源，欧阳娜娜;陈浩\t东方红");
    names->setPlainText(typed);
    Press(*batch, controls::kBatchStartButton);
    QTRY_COMPARE_WITH_TIMEOUT(window_->View()->url().toLocalFile(), PagePath(), 10000);
    const QByteArray page = ReadFile(PagePath());
    for (const QString& scored : {QStringLiteral(u"王小明</a>(91)"), QStringLiteral(u"李思源</a>(94)"),
                                  QStringLiteral(u"欧阳娜娜</a>(76)"), QStringLiteral(u"陈浩</a>(68)"),
                                  QStringLiteral(u"东方红</a>(")})
      QVERIFY2(page.contains(Gbk(scored)), qPrintable(scored));
    QCOMPARE(ReadFile(ArchivePath()), Gbk(typed));  // the archive keeps the list as typed
  }

  void aListEditedElsewhereIsReadAndNeverDamaged() {
    Make();
    const auto keep = [this](const QByteArray& bytes) {
      QFile file(ArchivePath());
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    // Saved as UTF-8 by another editor, with a character GBK lacks: shown as
    // it is and left alone when only read.
    const QByteArray utf8 = QStringLiteral(u"\uFEFF王小明 😀\r\n李思源").toUtf8();
    keep(utf8);
    auto batch = OpenBatch();
    QCOMPARE(Names(*batch)->toPlainText(), QStringLiteral(u"王小明 😀\n李思源"));
    Press(*batch, controls::kBatchCloseButton);
    QCOMPARE(ReadFile(ArchivePath()), utf8);

    // Changed, it is saved in the encoding it came in.
    auto edited = OpenBatch();
    Names(*edited)->setPlainText(QStringLiteral(u"陈浩 😀"));
    Press(*edited, controls::kBatchCloseButton);
    QCOMPARE(ReadFile(ArchivePath()), QStringLiteral(u"\uFEFF陈浩 😀").toUtf8());

    // Readable in neither: what can be shown is, and the file stays as it was.
    const QByteArray broken = Gbk(QStringLiteral(u"王")) + QByteArray("\xB1 ") + Gbk(QStringLiteral(u"明"));
    keep(broken);
    auto damaged = OpenBatch();
    QCOMPARE(Names(*damaged)->toPlainText(), QStringLiteral(u"王? 明"));
    Press(*damaged, controls::kBatchStartButton);
    QTRY_COMPARE_WITH_TIMEOUT(window_->View()->url().toLocalFile(), PagePath(), 10000);
    QCOMPARE(ReadFile(ArchivePath()), broken);
  }

  // Every item typed is on the page with what became of it, the status bar
  // counts them, a character outside GBK is itself, and a scored name opens
  // its report.
  void everyItemIsOnThePageAndNamesLinkToTheirReports() {
    auto batch = OpenBatch();
    Names(*batch)->setPlainText(
        QStringLiteral(u"王小明 王 Zhang x <b>王</b> hello 12345 张三ABC 王😀明 王小明 李思源"));
    Press(*batch, controls::kBatchStartButton);
    QTRY_COMPARE_WITH_TIMEOUT(window_->View()->url().toLocalFile(), PagePath(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(window_->statusBar()->currentMessage(), QStringLiteral(u"批量测名 · 11 个姓名"),
                              10000);
    const QByteArray page = ReadFile(PagePath());
    for (const QString& item :
         {QStringLiteral(u"王小明</a>(91) "), QStringLiteral(u"王(不是姓名) "),
          QStringLiteral(u"Zhang(不是姓名) "), QStringLiteral(u"x(不是姓名) "),
          QStringLiteral(u"&lt;b&gt;王&lt;/b&gt;(不是姓名) "), QStringLiteral(u"hello(不是姓名) "),
          QStringLiteral(u"12345(不是姓名) "), QStringLiteral(u"张三ABC(不是姓名) "),
          QStringLiteral(u"王&#128512;明(无法计分：&#128512;) "), QStringLiteral(u"王小明(重复) "),
          QStringLiteral(u"李思源</a>(94) ")})
      QVERIFY2(page.contains(Gbk(item)), qPrintable(item));
    QVERIFY(!page.contains("?)"));
    QCOMPARE(page.count("<a href=\"name.htm?"), 2);

    // A click on the first name, once the page is loaded: its report, as from the suggestion page.
    QTRY_COMPARE_WITH_TIMEOUT(ShownTitle(), QStringLiteral(u"批量测名"), 10000);
    window_->View()->page()->runJavaScript(QStringLiteral("document.querySelector('a').click();"),
                                           QWebEngineScript::ApplicationWorld);
    QTRY_COMPARE_WITH_TIMEOUT(window_->View()->url().toLocalFile(), DataDir() + QStringLiteral(u"NamePf.htm"),
                              10000);
    QVERIFY(window_->statusBar()->currentMessage().startsWith(QStringLiteral(u"王小明")));
  }

  void anEmptyListOnlyClosesTheWindow() {
    auto batch = OpenBatch();
    Press(*batch, controls::kBatchStartButton);
    QVERIFY(!batch->isVisible());
    WaitForTheRun();
    QVERIFY(QFile::exists(ArchivePath()));
    QVERIFY(ReadFile(ArchivePath()).isEmpty());
    QVERIFY(!QFile::exists(PagePath()));
    QCOMPARE(window_->windowTitle(), QStringLiteral(u"Tavrin v3.0"));

    // One space is one empty item: a page with no names.
    auto spaced = OpenBatch();
    Names(*spaced)->setPlainText(QStringLiteral(u" "));
    Press(*spaced, controls::kBatchStartButton);
    QTRY_COMPARE_WITH_TIMEOUT(window_->View()->url().toLocalFile(), PagePath(), 10000);
  }
};

QTEST_MAIN(BatchWindowTest)
#include "batch_window_test.moc"
