// The suggestion window, its page in the main window's view, and the names on
// that page, which open as name tests.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QWebEngineScript>
#include <QtTest>
#include <functional>

#include "core/io/product.hpp"
#include "core/settings/ini_text.hpp"
#include "core/settings/setting_keys.hpp"
#include "core/suggest/suggest_page.hpp"
#include "core/text/search.hpp"
#include "gui/app/control_names.hpp"
#include "gui/app/gbk_qt.hpp"
#include "gui/app/main_window.hpp"
#include "gui/suggest/suggest_window.hpp"
#include "gui/view/report_view.hpp"
#include "window_test_support.hpp"

using tavrin::gui::SuggestWindow;
namespace controls = tavrin::gui::controls;
namespace keys = tavrin::setting_keys;
using tavrin::gui::FromGbk;
using tavrin::gui::test::Gbk;
using tavrin::gui::test::ReadFile;

class SuggestWindowTest : public tavrin::gui::test::WindowTest {
  Q_OBJECT

  QString PagePath() const { return DataDir() + QStringLiteral(u"智能起名.htm"); }

  // Clicks 按钮9 and hands the suggestion window, once shown, to `act`, which
  // must close it; the click returns when it is closed.
  void WithSuggestWindow(const std::function<void(SuggestWindow&)>& act) {
    bool acted = false;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] {
      auto* window = qobject_cast<SuggestWindow*>(QApplication::activeModalWidget());
      if (!window || !window->isVisible()) return;
      watch.stop();
      acted = true;
      act(*window);
      // A failed check inside `act` must not leave the click waiting.
      if (window->isVisible()) window->reject();
    });
    watch.start();
    Click(controls::kSuggestButton);
    QVERIFY2(acted, "no suggestion window showed");
  }
  template <typename Control>
  static Control* In(SuggestWindow& window, const char16_t* name) {
    return window.findChild<Control*>(QString::fromUtf16(name));
  }
  static void Press(SuggestWindow& window, const char16_t* button) {
    QTest::mouseClick(In<QPushButton>(window, button), Qt::LeftButton);
  }
  void ChooseBirth(const QString& year, const QString& month, const QString& day, const QString& hour) {
    Choose(controls::kSolarYear, year);
    Choose(controls::kSolarMonth, month);
    Choose(controls::kSolarDay, day);
    Choose(controls::kSolarHour, hour);
  }
  tavrin::GbkText Setting(std::string_view key) const {
    return tavrin::ReadIniValue(window_->Locations().settings_path, tavrin::ProductName, key, "(none)");
  }

 private slots:
  void aNameOnThePageOpensAsItsTest() {
    Open();
    WaitForStartupPage();
    ChooseBirth(QStringLiteral(u"2010"), QStringLiteral(u"2"), QStringLiteral(u"10"), QStringLiteral(u"12"));
    Type(controls::kSurnameEdit, QStringLiteral(u"王"));
    WithSuggestWindow([](SuggestWindow& window) {
      QCOMPARE(window.windowTitle(), QStringLiteral(u"智能起名"));
      QCOMPARE(In<QLineEdit>(window, controls::kSuggestSurnameEdit)->text(), QStringLiteral(u"王"));
      QVERIFY(In<QRadioButton>(window, controls::kSuggestMaleRadio)->isChecked());
      QCheckBox* by_element = In<QCheckBox>(window, controls::kSuggestElementBox);
      QVERIFY(by_element->isEnabled());
      QVERIFY(by_element->isChecked());
      QCOMPARE(by_element->text(), QStringLiteral(u"按喜用神（土）"));
      QCOMPARE(In<QSpinBox>(window, controls::kSuggestMinimumSpin)->value(), 90);
      Press(window, controls::kSuggestRunButton);
      QVERIFY(!window.isVisible());
    });
    QTRY_COMPARE_WITH_TIMEOUT(ShownFile(), PagePath(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ShownTitle(), QStringLiteral(u"智能起名"), 10000);
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral(u"智能起名 · 王姓 · 50 个名字"));
    QVERIFY(desktop_.messages.isEmpty());

    // The page holds the names for a boy whose favourable element is 土.
    const QByteArray page = ReadFile(PagePath());
    QVERIFY(page.contains(
        Gbk(QStringLiteral(u"性别：男　名字：双字　喜用神：<span class=\"fontcolor3\">土</span>"))));
    const qsizetype first_link = page.indexOf("<a href=\"");
    QVERIFY(first_link > 0);
    const QByteArray href = page.mid(first_link + 9, page.indexOf('"', first_link + 9) - first_link - 9);
    const std::optional<tavrin::NameLink> first =
        tavrin::NameLinkTarget(tavrin::ReplaceAll(href.toStdString(), "&amp;", "&"));
    QVERIFY(first);
    QCOMPARE(first->surname, tavrin::GbkText("王"));
    QCOMPARE(page.count("<a href=\"name.htm?"), 50);

    // A click on the first name, as the user makes it: the view refuses to go
    // there, the name lands in the boxes and its report is shown.
    window_->View()->page()->runJavaScript(QStringLiteral("document.querySelector('a').click();"),
                                           QWebEngineScript::ApplicationWorld);
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLineEdit>(controls::kGivenEdit)->text(), FromGbk(first->given), 10000);
    QCOMPARE(Find<QLineEdit>(controls::kSurnameEdit)->text(), QStringLiteral(u"王"));
    QTRY_COMPARE_WITH_TIMEOUT(ShownFile(), DataDir() + QStringLiteral(u"NamePf.htm"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ShownTitle(), QStringLiteral(u"名字评分"), 10000);
    QVERIFY(window_->statusBar()->currentMessage().startsWith(QStringLiteral(u"王") + FromGbk(first->given)));
    QVERIFY(ReadFile(DataDir() + QStringLiteral(u"NamePf.htm")).contains(Gbk(FromGbk(first->given).left(1))));
    QVERIFY(desktop_.messages.isEmpty());
  }

  void aRefusedRequestShowsWhyAndWritesNothing() {
    Open();
    WaitForStartupPage();
    Type(controls::kSurnameEdit, QStringLiteral(u"王"));
    WithSuggestWindow([this](SuggestWindow& window) {
      QLineEdit* fixed = In<QLineEdit>(window, controls::kSuggestFixedEdit);
      QTest::keyClicks(fixed, QStringLiteral("a"));
      Press(window, controls::kSuggestRunButton);
      QCOMPARE(desktop_.messages.size(), 1);
      QCOMPARE(desktop_.messages[0], QStringLiteral(u"固定的字只能是一个汉字"));
      // Still open, to change what was refused.
      QVERIFY(window.isVisible());
      QCOMPARE(window.focusWidget(), fixed);  // where the fix is typed
      Press(window, controls::kSuggestCloseButton);
    });
    // The request is refused on the click, on the window's thread; anything it
    // had set going was posted before this sentinel. A page shown would have
    // named itself in the status bar at once.
    QVERIFY(tavrin::gui::test::DrainPostedEvents());
    QVERIFY(!QFile::exists(PagePath()));
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral(u"2024年3月5日14时 · 四柱"));
    QCOMPARE(ShownFile(), DataDir() + QStringLiteral(u"生辰八字.htm"));
  }

  // A pasted line end would start a key of its own in the settings file: the
  // avoid box drops it and keeps the rest as the one value it is.
  void aPasteIntoTheAvoidBoxStaysOneValue() {
    Open();
    WaitForStartupPage();
    WithSuggestWindow([](SuggestWindow& window) {
      QLineEdit* avoid = In<QLineEdit>(window, controls::kSuggestAvoidEdit);
      avoid->setFocus();
      QGuiApplication::clipboard()->setText(QStringLiteral(u"伟\r\n起名_最低分=0\n强\t"));
      QTest::keyClick(avoid, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(avoid->text(), QStringLiteral(u"伟起名_最低分=0强"));
      In<QSpinBox>(window, controls::kSuggestMinimumSpin)->setValue(85);
      Press(window, controls::kSuggestCloseButton);
    });
    QCOMPARE(Gbk(FromGbk(Setting(keys::kSuggestAvoid))), Gbk(QStringLiteral(u"伟起名_最低分=0强")));
    QCOMPARE(Setting(keys::kSuggestMinimum), tavrin::GbkText("85"));
  }

  void theOptionsAreKeptButSurnameAndSexFollowTheMainWindow() {
    Open();
    WaitForStartupPage();
    Type(controls::kSurnameEdit, QStringLiteral(u"李"));
    WithSuggestWindow([](SuggestWindow& window) {
      In<QRadioButton>(window, controls::kSuggestEitherRadio)->setChecked(true);
      In<QCheckBox>(window, controls::kSuggestElementBox)->setChecked(false);
      In<QLineEdit>(window, controls::kSuggestFixedEdit)->setText(QStringLiteral(u"子"));
      In<QComboBox>(window, controls::kSuggestFixedPlaceList)->setCurrentIndex(1);
      In<QLineEdit>(window, controls::kSuggestAvoidEdit)->setText(QStringLiteral(u"伟强"));
      In<QSpinBox>(window, controls::kSuggestMinimumSpin)->setValue(85);
      Press(window, controls::kSuggestCloseButton);
    });
    QCOMPARE(Gbk(FromGbk(Setting(keys::kSuggestByElement))), Gbk(QStringLiteral(u"假")));
    QCOMPARE(Setting(keys::kSuggestLength), tavrin::GbkText("2"));
    QCOMPARE(Gbk(FromGbk(Setting(keys::kSuggestFixed))), Gbk(QStringLiteral(u"子")));
    QCOMPARE(Setting(keys::kSuggestFixedPlace), tavrin::GbkText("2"));
    QCOMPARE(Gbk(FromGbk(Setting(keys::kSuggestAvoid))), Gbk(QStringLiteral(u"伟强")));
    QCOMPARE(Setting(keys::kSuggestMinimum), tavrin::GbkText("85"));

    // Another opening, for a girl, after a lunar date that does not exist
    // (二月 of 2010 has 29 days): the element cannot be used, the rest is kept.
    Find<QRadioButton>(controls::kFemaleRadio)->click();
    Choose(controls::kDateKind, QStringLiteral(u"按农历"));
    Choose(controls::kLunarYear, QStringLiteral(u"2010"));
    Choose(controls::kLunarMonth, QStringLiteral(u"二"));
    Choose(controls::kLunarDay, QStringLiteral(u"三十"));
    WithSuggestWindow([](SuggestWindow& window) {
      QCOMPARE(In<QLineEdit>(window, controls::kSuggestSurnameEdit)->text(), QStringLiteral(u"李"));
      QVERIFY(In<QRadioButton>(window, controls::kSuggestFemaleRadio)->isChecked());
      QCheckBox* by_element = In<QCheckBox>(window, controls::kSuggestElementBox);
      QVERIFY(!by_element->isEnabled());
      QVERIFY(!by_element->isChecked());
      QCOMPARE(In<QComboBox>(window, controls::kSuggestLengthList)->currentText(), QStringLiteral(u"双字"));
      QCOMPARE(In<QLineEdit>(window, controls::kSuggestFixedEdit)->text(), QStringLiteral(u"子"));
      QCOMPARE(In<QComboBox>(window, controls::kSuggestFixedPlaceList)->currentText(),
               QStringLiteral(u"第二字"));
      QCOMPARE(In<QLineEdit>(window, controls::kSuggestAvoidEdit)->text(), QStringLiteral(u"伟强"));
      QCOMPARE(In<QSpinBox>(window, controls::kSuggestMinimumSpin)->value(), 85);
      // One character: no place for a fixed one.
      In<QComboBox>(window, controls::kSuggestLengthList)->setCurrentIndex(0);
      QVERIFY(!In<QLineEdit>(window, controls::kSuggestFixedEdit)->isEnabled());
      QCOMPARE(window.Request().fixed, tavrin::GbkText());
      QCOMPARE(window.Request().sex, tavrin::ChildSex::Girl);
      Press(window, controls::kSuggestCloseButton);
    });
    // The box that could not be used leaves the earlier choice as it was.
    QCOMPARE(Gbk(FromGbk(Setting(keys::kSuggestByElement))), Gbk(QStringLiteral(u"假")));
    QCOMPARE(Setting(keys::kSuggestLength), tavrin::GbkText("1"));
  }
};

QTEST_MAIN(SuggestWindowTest)
#include "suggest_window_test.moc"
