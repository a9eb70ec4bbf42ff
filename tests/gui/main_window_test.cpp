// The main window headless: start-up, saved inputs, the date panels, the name
// test and the birth pages.
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

#include "core/settings/ini_text.hpp"
#include "core/settings/setting_keys.hpp"
#include "core/text/encoding.hpp"
#include "gui/app/app_paths.hpp"
#include "gui/app/control_names.hpp"
#include "gui/app/desktop.hpp"
#include "gui/app/eliding_label.hpp"
#include "gui/app/gbk_qt.hpp"
#include "gui/app/main_window.hpp"
#include "gui/app/translations.hpp"
#include "gui/batch/batch_window.hpp"
#include "gui/view/report_view.hpp"
#include "window_test_support.hpp"

using tavrin::gui::MainWindow;
namespace controls = tavrin::gui::controls;
using tavrin::gui::test::CloseNextModalWindow;
namespace birth_buttons = tavrin::gui::test::birth_buttons;
using tavrin::gui::test::Gbk;
using tavrin::gui::test::PrivateFolders;
using tavrin::gui::test::ReadFile;
using tavrin::gui::test::RecordingDesktop;

// Each private slot is one test. init gives it fresh private folders and an empty recording
// desktop, the test opens its own window through Open, and cleanup destroys that window before the
// folders and restores the font. Nothing on screen needs a person: messages, clipboard text and
// print previews go to the recording desktop, where the test reads them.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Rebuilt in init and reset in cleanup only after the window, so the window's folders still
  // exist while it is being destroyed.
  std::unique_ptr<PrivateFolders> folders_;
  // Collects what the window hands to the desktop: messages shown, text copied and print previews.
  // Reassigned in init so each test starts with empty records.
  RecordingDesktop desktop_;
  // Owned here so that Open can replace it and a test can destroy it with reset and open another
  // window over the same saved files.
  std::unique_ptr<MainWindow> window_;
  // The font test changes the application font globally, so the font captured once in initTestCase
  // is put back in cleanup.
  QFont default_font_;

  // A window as the application opens it, on the given day.
  MainWindow& Open(const tavrin::DateTime& now = {2024, 3, 5, 14, 0, 0}) {
    // The locations are resolved here, after init has made the private folders, so the data, cache
    // and config paths fall inside those folders, as the fallback test's expected paths show.
    window_ = std::make_unique<MainWindow>(desktop_, tavrin::gui::ResolvePlatformDataLocations());
    window_->show();
    window_->activateWindow();
    // Failing activation only produces a warning, so the test still runs. A later keyboard or
    // focus check then shows the effect.
    if (!QTest::qWaitForWindowActive(window_.get())) qWarning("the window did not become active");
    // Start comes after the window is shown and active and takes the day injected here. The
    // default, 5 March 2024 at 14:00, is why a first launch shows year 2024, month 3, day 5 and
    // hour 14.
    window_->Start(now);
    return *window_;
  }
  template <typename Control>
  Control* Find(const char16_t* name) {
    // findChild searches every descendant by object name and returns null when no child of that
    // type has the name.
    return window_->findChild<Control*>(QString::fromUtf16(name));
  }
  QComboBox* Combo(const char16_t* name) { return Find<QComboBox>(name); }
  void Choose(const char16_t* combo_name, const QString& item) {
    QComboBox* combo = Combo(combo_name);
    const int index = combo->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    combo->setCurrentIndex(index);
    // setCurrentIndex on its own emits only currentIndexChanged. Qt emits activated only for a
    // pick made in the list, so it is sent here by hand so that the window's handlers for user
    // choices run.
    emit combo->activated(index);  // as a choice made by the user
  }
  // Presses and releases the left button at the centre of the button, so its clicked signal fires
  // before this returns.
  void Click(const char16_t* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  // Chinese cannot be typed key by key: it arrives from an input method.
  void Type(const char16_t* edit_name, const QString& text) {
    // The edit takes focus first, so that it is the widget receiving the input-method event.
    QLineEdit* edit = Find<QLineEdit>(edit_name);
    edit->setFocus();
    // An event carrying only a commit string inserts that text at the cursor as finished input,
    // replacing any selection. Calling Type twice on the same box therefore appends rather than
    // overwrites.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(edit, &commit);
  }
  // Ends in a slash so that a page's file name can be appended directly. The folders below the
  // platform data folder are fixed.
  QString DataDir() const { return folders_->Data() + QStringLiteral(u"/Harlune/Tavrin/"); }
  // The local file path of the page the view is on. It is empty when the view's URL is not a file
  // URL.
  QString Shown() const { return window_->View()->url().toLocalFile(); }
  // currentMessage gives only the temporary message, not text in permanent status-bar widgets.
  QString Status() const { return window_->statusBar()->currentMessage(); }
  QWidget* Focused() const { return QApplication::focusWidget(); }
  void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
  }
  void WaitForStartupPage() {
    // The start-up page is written and loaded after Start returns, so this polls for up to ten
    // seconds until the view is on that file in the data folder.
    QTRY_COMPARE_WITH_TIMEOUT(Shown(), DataDir() + QStringLiteral(u"生辰八字.htm"), 10000);
  }

 private slots:
  // initTestCase runs once before any test, so this is the application's own font before any test
  // changes it.
  void initTestCase() { default_font_ = QApplication::font(); }
  void init() {
    folders_ = std::make_unique<PrivateFolders>();
    // Assigning a fresh object clears whatever messages, clipboard text and previews the previous
    // test recorded.
    desktop_ = RecordingDesktop();
  }
  void cleanup() {
    // The window goes first so that it is gone before its folders are deleted.
    window_.reset();
    folders_.reset();
    // Undoes the font test's global change, so later tests lay out at the default size.
    QApplication::setFont(default_font_);
  }

  // A first run with no saved settings: the inputs show the injected day, male is chosen, the name
  // boxes are empty, and two marker files are written into the data folders.
  void firstLaunchShowsTodayAndWritesTheMarkers() {
    MainWindow& window = Open();
    QCOMPARE(window.windowTitle(), QStringLiteral(u"Tavrin v3.0"));
    QCOMPARE(window.size(), QSize(800, 568));
    // The notice is written encoded as GBK with CRLF line ends, so the comparison is on bytes
    // after Gbk encodes the expected text.
    QCOMPARE(ReadFile(folders_->Data() + QStringLiteral(u"/Harlune/用户注意.txt")),
             Gbk(QStringLiteral(
                 u"本目录为数据保存目录,用户请勿手动修改或删除本目录下任何文件,以免相应的软件运行出错\r\n")));
    // The application's marker file holds only its name, in ASCII.
    QCOMPARE(ReadFile(DataDir() + QStringLiteral(u"Tavrin.txt")), QByteArray("Tavrin"));
    QCOMPARE(Combo(controls::kSolarYear)->currentText(), QStringLiteral(u"2024"));
    QCOMPARE(Combo(controls::kSolarMonth)->currentText(), QStringLiteral(u"3"));
    QCOMPARE(Combo(controls::kSolarDay)->currentText(), QStringLiteral(u"5"));
    QCOMPARE(Combo(controls::kSolarHour)->currentText(), QStringLiteral(u"14"));
    QCOMPARE(Combo(controls::kLunarYear)->currentText(), QStringLiteral(u"2024"));
    QCOMPARE(Combo(controls::kDateKind)->currentText(), QStringLiteral(u"按公历"));
    QVERIFY(Find<QRadioButton>(controls::kMaleRadio)->isChecked());
    QVERIFY(Find<QLineEdit>(controls::kSurnameEdit)->text().isEmpty());
    QVERIFY(Find<QLineEdit>(controls::kGivenEdit)->text().isEmpty());
    WaitForStartupPage();  // the application opens on the four-pillar page
    // A clean start must not raise any message through the desktop.
    QVERIFY(desktop_.messages.isEmpty());
  }

  void anUnwritableDataFolderFallsBackToTheCache() {
    // A file where the data folder should be: nothing can be created under it.
    QDir(folders_->Data()).removeRecursively();
    QFile blocker(folders_->Data());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Open();
    // With data unwritable, the data folder falls back to a folder under the cache folder, while
    // the settings file goes under the config folder.
    QCOMPARE(QString::fromStdString(window_->Locations().data_dir),
             folders_->Cache() + QStringLiteral(u"/3d/Tavrin/"));
    QCOMPARE(QString::fromStdString(window_->Locations().settings_path),
             folders_->Config() + QStringLiteral(u"/Corvane.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folders_->Cache() + QStringLiteral(u"/3d/Tavrin/生辰八字.htm")),
                             10000);
    // Settings are written when the window closes, which is what makes the config file appear.
    window_->close();
    QVERIFY(QFile::exists(folders_->Config() + QStringLiteral(u"/Corvane.txt")));
  }

  // The settings store list positions, not years: position 80 of the solar year list is 2010, as
  // the closing test shows, so 1930 is position 0. A non-number year therefore reads as position
  // 0, a second year of 150 lands on 2030, and a negative month leaves no month chosen (index -1).
  void oddSettingsReadAsTheyShould() {
    QDir().mkpath(folders_->Data() + QStringLiteral(u"/Harlune"));
    QFile settings(folders_->Data() + QStringLiteral(u"/Harlune/Harlunesoft.p"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // The file is GBK with CRLF line ends, the format in which the window reads its settings.
    settings.write(
        Gbk(QStringLiteral(u"[Tavrin]\r\n设置_性别值=1\r\n设置_年=abc\r\n设置_年2=150\r\n设置_月=-3\r\n")));
    settings.close();
    Open();
    QVERIFY(Find<QRadioButton>(controls::kFemaleRadio)->isChecked());
    QCOMPARE(Combo(controls::kSolarYear)->currentText(), QStringLiteral(u"1930"));
    QCOMPARE(Combo(controls::kLunarYear)->currentText(), QStringLiteral(u"2030"));
    QCOMPARE(Combo(controls::kSolarMonth)->currentIndex(), -1);
  }

  // A paste cannot put a line end into the file: the box drops it, and the
  // pasted "key=" and "[section]" stay text inside the one surname line.
  void aPastedLineBreakCannotRewriteTheSettings() {
    // The file starts with an avoid list and a year position. Both must survive the paste
    // unchanged.
    const QString path = folders_->Data() + QStringLiteral(u"/Harlune/Harlunesoft.p");
    QDir().mkpath(folders_->Data() + QStringLiteral(u"/Harlune"));
    tavrin::gui::test::WriteFile(path, Gbk(QStringLiteral(u"[Tavrin]\r\n起名_避用字=长\r\n设置_年=80\r\n")));
    Open();
    QLineEdit* surname = Find<QLineEdit>(controls::kSurnameEdit);
    surname->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral(u"王\n起名_避用字=\n[Tavrin]"));
    // Confirms the platform clipboard really holds the multi-line text before it is pasted, so a
    // failure below is the edit's and not the clipboard's.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(u"王\n起名_避用字=\n[Tavrin]"));
    Key(surname, Qt::Key_V, Qt::ControlModifier);
    // The edit drops the line breaks but keeps everything else, so the key and section look-alikes
    // become ordinary characters of the surname.
    QCOMPARE(surname->text(), QStringLiteral(u"王起名_避用字=[Tavrin]"));
    window_->close();

    const QByteArray bytes = ReadFile(path);
    QVERIFY(bytes.endsWith("\r\n"));
    // chopped(1) removes the final LF so that split leaves no empty last element. Each remaining
    // element should then end in exactly one CR.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    qsizetype sections = 0, avoid_lines = 0;
    for (const QByteArray& line : lines) {
      // One CR per line, and only at the end, means no pasted break reached the file as a bare CR.
      QVERIFY2(line.endsWith('\r') && line.count('\r') == 1, line.constData());
      sections += line == "[Tavrin]\r";
      // The surname line starts with its own key, so the pasted key text inside it does not count
      // here.
      avoid_lines += line.startsWith(Gbk(QStringLiteral(u"起名_避用字=")));
    }
    QCOMPARE(sections, 1);
    QCOMPARE(avoid_lines, 1);
    // Fifteen lines in all show that the paste added no line.
    QCOMPARE(lines.size(), 15);  // the section, the twelve inputs, the avoid list and the geometry
    // Parsing the bytes back checks the meaning as well as the layout: the avoid list and year
    // position kept their values, and the surname holds the pasted text literally.
    const tavrin::IniText ini(bytes.toStdString());
    QVERIFY(ini.Value("Tavrin", tavrin::setting_keys::kSuggestAvoid) == "长");
    QVERIFY(ini.Value("Tavrin", tavrin::setting_keys::kSolarYear) == "80");
    QVERIFY(ini.Value("Tavrin", tavrin::setting_keys::kSurname) ==
            Gbk(QStringLiteral(u"王起名_避用字=[Tavrin]")).toStdString());
  }

  // Too large to read: the inputs are the defaults, the status bar says why for
  // as long as the window is open, and the close leaves the file as it was.
  void aSettingsFileOverOneMebibyteIsNeitherReadNorSavedOver() {
    const QString path = folders_->Data() + QStringLiteral(u"/Harlune/Harlunesoft.p");
    QDir().mkpath(folders_->Data() + QStringLiteral(u"/Harlune"));
    // The comment marker begins a line filled with kMaxIniFileBytes bytes, so the file exceeds the
    // limit by the length of the header. Had the file been read, the surname box would hold the
    // surname saved here.
    QByteArray bytes = Gbk(QStringLiteral(u"[Tavrin]\r\n设置_姓=欧阳\r\n;"));
    bytes.append(QByteArray(static_cast<qsizetype>(tavrin::kMaxIniFileBytes), 'x'));
    tavrin::gui::test::WriteFile(path, bytes);
    Open();
    QVERIFY(Find<QLineEdit>(controls::kSurnameEdit)->text().isEmpty());
    WaitForStartupPage();  // the start-up report shows its own message meanwhile
    const QLabel* notice = Find<QLabel>(controls::kSettingsNotice);
    QVERIFY(notice && notice->isVisible());
    // The notice must name the limit, so the user learns why the saved inputs were not loaded.
    QVERIFY2(notice->text().contains(QStringLiteral(u"1 MiB")), qPrintable(notice->text()));
    // Changing an input gives the close something to save, so the byte comparison proves that
    // saving was withheld and not merely skipped for lack of changes.
    Type(controls::kSurnameEdit, QStringLiteral(u"王"));
    window_->close();
    // The whole file is compared byte for byte, so even a rewrite with the same content would have
    // to match exactly.
    QVERIFY(ReadFile(path) == bytes);
  }

  void closingKeepsTheInputsForTheNextLaunch() {
    Open();
    WaitForStartupPage();
    // Position 80 of the year list is 2010, and position 30 of the day list is 31.
    Combo(controls::kSolarYear)->setCurrentIndex(80);
    Combo(controls::kSolarDay)->setCurrentIndex(30);
    Find<QRadioButton>(controls::kFemaleRadio)->setChecked(true);
    Type(controls::kSurnameEdit, QStringLiteral(u"欧阳"));
    Type(controls::kGivenEdit, QStringLiteral(u"小明"));
    // Position 3 of the lunar month list is the fourth month, and position 9 of the day list is
    // the tenth day.
    Combo(controls::kLunarMonth)->setCurrentIndex(3);
    Combo(controls::kLunarDay)->setCurrentIndex(9);
    window_->close();
    window_.reset();

    // The second start uses a different day and hour, so each restored value is shown to come from
    // the file and not from the clock.
    Open({2030, 12, 31, 23, 0, 0});
    QCOMPARE(Combo(controls::kSolarYear)->currentText(), QStringLiteral(u"2010"));
    QCOMPARE(Combo(controls::kSolarMonth)->currentText(), QStringLiteral(u"3"));
    QCOMPARE(Combo(controls::kSolarDay)->currentText(), QStringLiteral(u"31"));
    QVERIFY(Find<QRadioButton>(controls::kFemaleRadio)->isChecked());
    QCOMPARE(Find<QLineEdit>(controls::kSurnameEdit)->text(), QStringLiteral(u"欧阳"));
    QCOMPARE(Find<QLineEdit>(controls::kGivenEdit)->text(), QStringLiteral(u"小明"));
    // The lunar month comes back by its name, the day and hour by their places.
    QCOMPARE(Combo(controls::kLunarMonth)->currentText(), QStringLiteral(u"四"));
    QCOMPARE(Combo(controls::kLunarDay)->currentText(), QStringLiteral(u"初十"));
    // The lunar hour was never changed and is expected back at position 0.
    QCOMPARE(Combo(controls::kLunarHour)->currentIndex(), 0);
  }

  // A leap month is found again by its name, because its position moves with the year's month
  // list.
  void aLeapMonthIsKeptByItsNameAcrossYears() {
    Open();
    WaitForStartupPage();
    Choose(controls::kDateKind, QStringLiteral(u"按农历"));
    // Choosing the year refills the month list with that year's months, so the leap month can only
    // be chosen after this.
    Choose(controls::kLunarYear, QStringLiteral(u"2009"));  // 2009 has 闰五
    Choose(controls::kLunarMonth, QStringLiteral(u"闰五"));
    Choose(controls::kLunarDay, QStringLiteral(u"初三"));
    Choose(controls::kLunarHour, QStringLiteral(u"7"));
    window_->close();
    window_.reset();

    Open();
    QCOMPARE(Combo(controls::kLunarYear)->currentText(), QStringLiteral(u"2009"));
    // The lunar year is set at once, but its month list is filled again later, so the month is
    // checked only after the start-up page is in.
    WaitForStartupPage();  // the month list has been filled again for the year by now
    QCOMPARE(Combo(controls::kLunarMonth)->currentText(), QStringLiteral(u"闰五"));
    QCOMPARE(Combo(controls::kLunarDay)->currentText(), QStringLiteral(u"初三"));
    QCOMPARE(Combo(controls::kLunarHour)->currentText(), QStringLiteral(u"7"));
    // A year without that leap month gives its first month; an ordinary month stays.
    Choose(controls::kLunarYear, QStringLiteral(u"2010"));
    // 2010 has no fifth leap month, so the choice falls back to the year's first month.
    QCOMPARE(Combo(controls::kLunarMonth)->currentText(), QStringLiteral(u"正"));
    Choose(controls::kLunarMonth, QStringLiteral(u"八"));
    Choose(controls::kLunarYear, QStringLiteral(u"1984"));
    // 1984's list has a leap month further on, which shifts later positions, but the eighth month
    // is matched by name and stays.
    QCOMPARE(Combo(controls::kLunarMonth)->currentText(), QStringLiteral(u"八"));
  }

  void switchingToTheLunarCalendarSwapsThePanels() {
    Open();
    WaitForStartupPage();
    Choose(controls::kDateKind, QStringLiteral(u"按农历"));
    // The two panels share one spot and only one is visible at a time.
    QVERIFY(!Find<QFrame>(controls::kSolarPanel)->isVisible());
    QVERIFY(Find<QFrame>(controls::kLunarPanel)->isVisible());
    QCOMPARE(Find<QFrame>(controls::kLunarPanel)->pos(), Find<QFrame>(controls::kSolarPanel)->pos());
    // The date kind is written as soon as it is chosen, before any close.
    QVERIFY(ReadFile(folders_->Data() + QStringLiteral(u"/Harlune/Harlunesoft.p"))
                .contains(Gbk(QStringLiteral(u"设置_日期类型=1"))));

    Choose(controls::kLunarYear, QStringLiteral(u"1984"));
    QComboBox* months = Combo(controls::kLunarMonth);
    // Twelve months plus the tenth leap month. The leap month sits right after the ordinary tenth
    // month, at position 10.
    QCOMPARE(months->count(), 13);
    QCOMPARE(months->itemText(10), QStringLiteral(u"闰十"));
    QCOMPARE(months->itemText(9), QStringLiteral(u"十"));
    // With no month chosen before, a newly chosen year starts on its first month.
    QCOMPARE(months->currentText(), QStringLiteral(u"正"));
  }

  void aDateThatDoesNotExistGivesItsMessage() {
    Open();
    WaitForStartupPage();
    // The page file is removed first, so its absence afterwards proves that the invalid date wrote
    // nothing.
    QFile::remove(DataDir() + QStringLiteral(u"生辰八字.htm"));
    Choose(controls::kSolarYear, QStringLiteral(u"2001"));
    Choose(controls::kSolarMonth, QStringLiteral(u"2"));
    // 2001 is not a leap year, so 29 February does not exist.
    Choose(controls::kSolarDay, QStringLiteral(u"29"));
    Click(birth_buttons::kFourPillar);
    QCOMPARE(desktop_.messages, QStringList{QStringLiteral(u"所选时间不存在")});
    QVERIFY(!QFile::exists(DataDir() + QStringLiteral(u"生辰八字.htm")));

    // Day 30 of a lunar month of 29 days: one message, which says why. 2010's
    // 二月 runs from 16 March to 13 April (its 三月 begins on 14 April).
    Choose(controls::kDateKind, QStringLiteral(u"按农历"));
    Choose(controls::kLunarYear, QStringLiteral(u"2010"));
    Choose(controls::kLunarMonth, QStringLiteral(u"二"));
    Choose(controls::kLunarDay, QStringLiteral(u"三十"));
    // Two different buttons must refuse the same lunar date with the same single message. The
    // record is cleared on each pass so each click is counted alone.
    for (const char16_t* button : {birth_buttons::kFavourable, controls::kPatronBuddhaButton}) {
      desktop_.messages.clear();
      Click(button);
      QCOMPARE(desktop_.messages,
               QStringList{QStringLiteral(u"您所选的农历时间不存在!2010年二月只有29天。")});
    }
  }

  // Missing parts are asked for in order, surname first, and each request puts the cursor in the
  // box concerned. Only a complete name writes and shows the report.
  void theNameTestAsksForWhatIsMissingThenShowsTheReport() {
    Open();
    WaitForStartupPage();
    // An ASCII space and an ideographic full-width space, so blank text of either kind counts as
    // no surname.
    Type(controls::kSurnameEdit, QStringLiteral(u" 　"));
    Click(controls::kNameTestButton);
    QCOMPARE(desktop_.messages.last(), QStringLiteral(u"请输入宝宝姓氏"));
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(controls::kSurnameEdit));
    // Commit text is inserted at the cursor, so the surname now ends in the character after the
    // spaces.
    Type(controls::kSurnameEdit, QStringLiteral(u"王"));
    Click(controls::kNameTestButton);
    QCOMPARE(desktop_.messages.last(), QStringLiteral(u"请输入宝宝名字"));
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(controls::kGivenEdit));

    Type(controls::kGivenEdit, QStringLiteral(u"小明"));
    Click(controls::kNameTestButton);
    QTRY_COMPARE(Shown(), DataDir() + QStringLiteral(u"NamePf.htm"));
    QVERIFY(ReadFile(DataDir() + QStringLiteral(u"NamePf.htm")).contains(Gbk(QStringLiteral(u"王"))));
    // Only the two requests were shown, so a successful test adds no message.
    QCOMPARE(desktop_.messages.size(), 2);
  }

  void theKeyboardReachesEveryAction() {
    Open();
    WaitForStartupPage();
    // The view is settled when its history holds the expected number of pages and nothing is
    // loading. Both are needed because a load can finish without adding a history entry.
    const auto settled = [this](int pages) {
      return window_->View()->history()->count() == pages && !window_->View()->page()->isLoading();
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(1), 10000);  // the start-up page is in
    // The status bar names the date and the page shown.
    QCOMPARE(Status(), QStringLiteral(u"2024年3月5日14时 · 四柱"));
    Type(controls::kSurnameEdit, QStringLiteral(u"王"));
    Type(controls::kGivenEdit, QStringLiteral(u"小明"));
    // Enter in either name box runs the name test.
    Key(Find<QLineEdit>(controls::kGivenEdit), Qt::Key_Return);
    QTRY_COMPARE(Shown(), DataDir() + QStringLiteral(u"NamePf.htm"));
    QCOMPARE(Status(), QStringLiteral(u"王小明 · 91 分"));
    QTRY_VERIFY_WITH_TIMEOUT(settled(2), 10000);
    // The report is removed after the first run, so the check right after the key proves it was
    // written again.
    QFile::remove(DataDir() + QStringLiteral(u"NamePf.htm"));
    QSignalSpy loaded(window_->View(), &QWebEngineView::loadFinished);
    Key(Find<QLineEdit>(controls::kSurnameEdit), Qt::Key_Enter);
    // Checked without waiting: the file is written while the key press is still being handled, and
    // only the load that follows is asynchronous.
    QVERIFY(QFile::exists(DataDir() + QStringLiteral(u"NamePf.htm")));
    // The same URL is loaded again, so loadFinished marks the end and not a change of URL.
    QVERIFY(loaded.wait(10000));

    QTRY_VERIFY_WITH_TIMEOUT(!window_->View()->page()->isLoading(), 10000);
    // Copy goes to the recording desktop, so the test reads the recorded clipboard and not the
    // system one.
    Key(window_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!desktop_.clipboard.isEmpty(), 10000);
    // The name's characters stand in table cells, each with its traditional form and reading.
    QVERIFY2(
        desktop_.clipboard.contains(QRegularExpression(QStringLiteral(u"王\\s*王[\\s\\S]{0,40}小\\s*小"))),
        qPrintable(desktop_.clipboard.simplified().left(200)));
    Key(window_.get(), Qt::Key_P, Qt::ControlModifier);
    // A single preview shows that the print shortcut fired once.
    QTRY_COMPARE_WITH_TIMEOUT(desktop_.previews.size(), 1, 10000);

    // Back and forward through the pages the view has shown.
    Key(window_.get(), Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(), DataDir() + QStringLiteral(u"生辰八字.htm"), 10000);
    // History now holds the start-up page and the report, so back and forward alternate between
    // them.
    Key(window_.get(), Qt::Key_Right, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(), DataDir() + QStringLiteral(u"NamePf.htm"), 10000);
    QCOMPARE(Status(), QStringLiteral(u"王小明 · 91 分"));
    // Backspace deletes in a name box, and goes back only from the view. A
    // third page first, so that one step back and two end on different pages.
    Click(birth_buttons::kFourPillar);
    // The four-pillar page uses the start-up page's file. The history is now start-up page,
    // report, four-pillar page, at positions 0, 1 and 2.
    QTRY_VERIFY_WITH_TIMEOUT(settled(3), 10000);
    QLineEdit* given = Find<QLineEdit>(controls::kGivenEdit);
    given->setFocus();
    QTRY_VERIFY(given->hasFocus());
    Key(given, Qt::Key_Backspace);
    // The last character is deleted from the given name, leaving one character.
    QCOMPARE(given->text(), QStringLiteral(u"小"));
    // The view's own Backspace, through the same shortcut, is the sentinel:
    // had the name box's gone back too, this one would end two pages back.
    QWidget* page = window_->View()->focusProxy();
    page->setFocus();
    QTRY_VERIFY(page->hasFocus());
    QSignalSpy loaded_back(window_->View(), &QWebEngineView::loadFinished);
    Key(page, Qt::Key_Backspace);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded_back.isEmpty() && !window_->View()->page()->isLoading(), 10000);
    // One step back from position 2 lands on 1, the report. Had the earlier Backspace gone back as
    // well, this would be position 0.
    QCOMPARE(window_->View()->history()->currentItemIndex(), 1);
    QCOMPARE(Shown(), DataDir() + QStringLiteral(u"NamePf.htm"));

    // The dialog opens without blocking: the key returns before it is closed.
    Key(window_.get(), Qt::Key_F1);
    QWidget* about = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((about = QApplication::activeModalWidget()) && about->isVisible(), 10000);
    QCOMPARE(about->objectName(), QStringLiteral(u"aboutDialog"));
    about->close();
    // The window is made active again so that the next shortcut reaches it and not the closed
    // dialog.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Find<QLineEdit>(controls::kSurnameEdit)->setFocus();

    // Quitting by keyboard closes the window and saves the inputs, including the given name
    // shortened by Backspace.
    Key(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window_->isVisible());
    QVERIFY(ReadFile(folders_->Data() + QStringLiteral(u"/Harlune/Harlunesoft.p"))
                .contains(Gbk(QStringLiteral(u"设置_名=小"))));
  }

  // At each font size, every visible label, button and combo box is at least as wide as its size
  // hint and as tall as its minimum hint, on both date panels, in the batch window too, and also
  // when the font changes while the window is open.
  void nothingIsNarrowerThanItsTextAtAnyFontSize() {
    for (const int points : {9, 14}) {
      QFont font = QApplication::font();
      font.setPointSize(points);
      QApplication::setFont(font);
      Open();
      WaitForStartupPage();
      for (const bool lunar : {false, true}) {
        Choose(controls::kDateKind, lunar ? QStringLiteral(u"按农历") : QStringLiteral(u"按公历"));
        // The same year is chosen on the shown panel, so its lists are refilled at this font
        // before measuring.
        Choose(lunar ? controls::kLunarYear : controls::kSolarYear, QStringLiteral(u"2026"));
        // Layout changes arrive as posted events, so they are run before any size is read.
        QApplication::processEvents();
        int checked = 0;
        for (QWidget* control : window_->findChildren<QWidget*>()) {
          if (!control->isVisible() ||
              !(qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
                qobject_cast<QComboBox*>(control)))
            continue;
          // An eliding label may be narrower than its text by design. It is checked instead for
          // carrying the whole text as its tooltip.
          if (auto* hint = qobject_cast<tavrin::gui::ElidingLabel*>(control)) {
            QCOMPARE(hint->toolTip(), hint->text());  // a cut hint shows whole as its tooltip
            continue;
          }
          ++checked;
          const QString what = QStringLiteral(u"%1 pt: %2 %3")
                                   .arg(points)
                                   .arg(control->objectName(), control->property("text").toString());
          QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(what));
          QVERIFY2(control->height() >= control->minimumSizeHint().height(), qPrintable(what));
        }
        // At least twenty controls must have been checked, so a search that found almost nothing
        // cannot pass.
        QVERIFY(checked >= 20);
      }
      // The window keeps its 800-pixel width unless the screen is narrower, in which case it takes
      // the screen's width.
      QVERIFY(window_->width() >= 800 || window_->width() == window_->screen()->availableGeometry().width());
      {  // The batch window too, over the middle of the main window.
        // Built as a child of the main window over the same data folder and settings file, and
        // destroyed at the end of the block.
        tavrin::gui::BatchWindow batch(window_->Locations().data_dir, window_->Locations().settings_path, {},
                                       window_.get());
        batch.CentreOn(*window_);
        batch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&batch));
        for (QAbstractButton* control : batch.findChildren<QAbstractButton*>())
          QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->text()));
        batch.close();
      }
      // The report view takes what the window gains.
      const QSize view = window_->View()->size();
      window_->resize(window_->size() + QSize(0, 60));
      // All 60 added pixels of height must go to the report view.
      QTRY_COMPARE(window_->View()->height(), view.height() + 60);
      // The window is destroyed before the next font is set, so the next Open builds it at that
      // size.
      window_.reset();
    }
    // A font changed while the window is open (the desktop's setting) is followed.
    QApplication::setFont(default_font_);
    Open();
    QFont large = default_font_;
    large.setPointSize(14);
    // Changing the application font on an open window reaches its widgets through events, hence
    // the polling checks below.
    QApplication::setFont(large);
    for (QAbstractButton* button : window_->findChildren<QAbstractButton*>())
      QTRY_VERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    // The surname box grows with the font, to more than four line heights of the larger font.
    QTRY_VERIFY(Find<QLineEdit>(controls::kSurnameEdit)->width() > QFontMetrics(large).height() * 4);
  }

  void theWindowComesBackWhereItWasLeft() {
    Open();
    const QRect screen = window_->screen()->availableGeometry();
    // On first open the window is 800 by 568, cut down to the screen if the screen is smaller.
    QCOMPARE(window_->size(), QSize(800, 568).boundedTo(screen.size()));
    // A size that differs from the default but is still allowed: at least the minimum hint and 640
    // by 420, and no larger than the screen.
    const QSize size = window_->minimumSizeHint().expandedTo(QSize(640, 420)).boundedTo(screen.size());
    window_->resize(size);
    // A small offset from the screen corner gives a position that differs from the default
    // placement.
    window_->move(screen.topLeft() + QPoint(7, 5));
    QTRY_COMPARE(window_->size(), size);
    const QRect place = window_->geometry();
    window_->close();
    window_.reset();

    Open();
    QCOMPARE(window_->size(), size);
    // Placed again, up to the title bar's height that Qt allows for a frame it cannot see yet.
    QVERIFY2((window_->pos() - place.topLeft()).manhattanLength() <=
                 window_->style()->pixelMetric(QStyle::PM_TitleBarHeight),
             qPrintable(QStringLiteral("%1,%2").arg(window_->x()).arg(window_->y())));
    window_->showMaximized();
    QTRY_VERIFY(window_->isMaximized());
    window_->close();
    window_.reset();
    Open();
    // The maximized state is saved and restored, and polled for because it is applied after
    // showing.
    QTRY_VERIFY(window_->isMaximized());
  }

  void theAnswersSayWhatHappened() {
    Open();
    WaitForStartupPage();
    // An empty page has nothing to copy, and says so.
    window_->View()->ShowNothing();  // the view refuses data: pages such as setHtml's
    QTRY_VERIFY_WITH_TIMEOUT(window_->View()->url().scheme() != QStringLiteral(u"file"), 10000);
    desktop_.clipboard = QStringLiteral(u"unchanged");
    // The clipboard is preset, so its unchanged value proves that nothing was copied.
    Click(controls::kCopyButton);
    QTRY_COMPARE_WITH_TIMEOUT(desktop_.messages.size(), 1, 10000);
    QCOMPARE(desktop_.messages.last(), QStringLiteral(u"当前页面没有可复制的内容。"));
    QCOMPARE(desktop_.clipboard, QStringLiteral(u"unchanged"));

    // The status bar names each page.
    Choose(controls::kSolarYear, QStringLiteral(u"2010"));
    Choose(controls::kSolarMonth, QStringLiteral(u"2"));
    Choose(controls::kSolarDay, QStringLiteral(u"10"));
    Choose(controls::kSolarHour, QStringLiteral(u"12"));
    const std::pair<const char16_t*, QString> pages[] = {
        {birth_buttons::kFourPillar, QStringLiteral(u"2010年2月10日12时 · 四柱")},
        {birth_buttons::kFavourable, QStringLiteral(u"2010年2月10日12时 · 喜用神")},
        {birth_buttons::kSolarTerm, QStringLiteral(u"2010年2月10日12时 · 节气")},
        {controls::kPatronBuddhaButton, QStringLiteral(u"2010年2月10日12时 · 虎年本命佛")},
    };
    // Status is compared straight after each click, so each button sets it before its click
    // returns.
    for (const auto& [button, status] : pages) {
      Click(button);
      QCOMPARE(Status(), status);
    }
    // Every page of the table has its button, which writes and shows that page.
    for (const tavrin::calendar::BirthPage& page : tavrin::calendar::BirthPages()) {
      const QString name = tavrin::gui::FromGbk(page.button_name);
      auto* button = window_->findChild<QPushButton*>(name);
      QVERIFY2(button, qPrintable(name));
      QCOMPARE(button->text(), tavrin::gui::FromGbk(page.button_text));
      // The file is removed first, so the page has to be written anew by its button.
      QFile::remove(DataDir() + tavrin::gui::FromGbk(page.page.file));
      button->click();
      QTRY_COMPARE_WITH_TIMEOUT(Shown(), DataDir() + tavrin::gui::FromGbk(page.page.file), 10000);
      QCOMPARE(Status(), QStringLiteral(u"2010年2月10日12时 · ") + tavrin::gui::FromGbk(page.status));
    }
    // The Tab key goes along the row as it stands: the date buttons (the
    // patron Buddha's third, as it has always been), then copy and print.
    QStringList row;
    for (const tavrin::calendar::BirthPage& page : tavrin::calendar::BirthPages()) {
      // The patron Buddha button is not in the table but stands third in the row, so its name goes
      // in after the first two entries.
      if (row.size() == 2) row << QStringLiteral(u"按钮7");
      row << tavrin::gui::FromGbk(page.button_name);
    }
    // Copy and print end the row.
    row << QStringLiteral(u"按钮4") << QStringLiteral(u"按钮3");
    // Pins the start of the row to four known names, so a reordered table fails here as well as in
    // the focus walk.
    QCOMPARE(row.mid(0, 4), (QStringList{QStringLiteral(u"按钮5"), QStringLiteral(u"按钮6"),
                                         QStringLiteral(u"按钮7"), QStringLiteral(u"按钮8")}));
    QStringList order;
    // Walks the Tab order from the four-pillar button and keeps only push buttons, stopping once
    // as many names as the row has been collected.
    for (QWidget* widget = Find<QPushButton>(birth_buttons::kFourPillar); order.size() < row.size();
         widget = widget->nextInFocusChain()) {
      if (qobject_cast<QPushButton*>(widget)) order << widget->objectName();
    }
    QCOMPARE(order, row);
  }

  // The buttons the other tests do not click: print, the batch window, and a
  // name the name rule refuses (a message naming the character, no page).
  void theRemainingButtonsDoTheirWork() {
    Open();
    WaitForStartupPage();
    Click(controls::kPrintButton);
    // Print goes to the recording desktop as a preview, so one preview shows that the button
    // works.
    QTRY_COMPARE_WITH_TIMEOUT(desktop_.previews.size(), 1, 10000);

    // The batch window opens modally. The helper clicks, closes the window, and returns a string
    // that must end with the batch title.
    const QString batch = CloseNextModalWindow([this] { Click(controls::kBatchButton); });
    QVERIFY2(batch.endsWith(QStringLiteral(u": 批量测名")), qPrintable(batch));

    Type(controls::kSurnameEdit, QStringLiteral(u"王"));
    // The circled digit is not a character whose strokes can be counted.
    Type(controls::kGivenEdit, QStringLiteral(u"小①"));
    Click(controls::kNameTestButton);
    QCOMPARE(desktop_.messages.last(), QStringLiteral(u"“①”不是可以计算笔划的汉字，请换一个字"));
    // A refused name writes no report.
    QVERIFY(!QFile::exists(DataDir() + QStringLiteral(u"NamePf.htm")));
  }

  void qtSpeaksChineseUnderAChineseLocale() {
    // No Qt translation is installed for an English locale, and two are installed for Chinese in
    // China.
    QCOMPARE(tavrin::gui::InstallQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates)), 0);
    QCOMPARE(tavrin::gui::InstallQtTranslations(QLocale(QLocale::Chinese, QLocale::China)), 2);
    // Once installed, Qt's own strings, such as the theme's Cancel, come out in Chinese.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral(u"取消"));
  }

  void theProductsMessageBoxesSpeakChinese() {
    // Whatever the locale, the box's one button reads 确定.
    QString button;
    // The message is raised with no parent. The helper closes the modal box and first lets the
    // callback read the text of its first button.
    CloseNextModalWindow(
        [] { tavrin::gui::QtDesktop().ShowMessage(nullptr, QStringLiteral(u"所选时间不存在")); }, 10000,
        [&button](QWidget& modal) {
          if (auto* box = qobject_cast<QMessageBox*>(&modal)) button = box->buttons().value(0)->text();
        });
    QCOMPARE(button, QStringLiteral(u"确定"));
  }
};

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared, with init and cleanup around each one.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
