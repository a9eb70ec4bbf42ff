#include "gui/app/main_window.hpp"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <chrono>

#include "core/batch/batch_scoring.hpp"
#include "core/calendar/birth_pages.hpp"
#include "core/calendar/chinese_calendar.hpp"
#include "core/dictionary/hanzi_record.hpp"
#include "core/io/product.hpp"
#include "core/naming/name_report.hpp"
#include "core/settings/ini_text.hpp"
#include "core/settings/setting_keys.hpp"
#include "core/site/announcement.hpp"
#include "core/site/home_page.hpp"
#include "core/site/site_links.hpp"
#include "core/suggest/suggest_names.hpp"
#include "core/text/numbers.hpp"
#include "core/text/search.hpp"
#include "gui/app/about_dialog.hpp"
#include "gui/app/control_names.hpp"
#include "gui/app/desktop.hpp"
#include "gui/app/eliding_label.hpp"
#include "gui/app/gbk_qt.hpp"
#include "gui/app/single_line_input.hpp"
#include "gui/app/window_placement.hpp"
#include "gui/batch/batch_window.hpp"
#include "gui/suggest/suggest_window.hpp"
#include "gui/view/report_view.hpp"

namespace tavrin::gui {
namespace {

// Names a new control of the main window as the rest of the system addresses it.
template <typename Control>
Control* Named(Control* control, const char16_t* name) {
  control->setObjectName(QString::fromUtf16(name));
  return control;
}

QLabel* Label(QWidget* parent, const char16_t* name, const char16_t* text) {
  return Named(new QLabel(QString::fromUtf16(text), parent), name);
}

QComboBox* Combo(QWidget* parent, const char16_t* name, const QStringList& items) {
  QComboBox* combo = Named(new QComboBox(parent), name);
  combo->addItems(items);
  // As wide as its longest item: a year never shows as "202".
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return combo;
}

QStringList Numbers(int first, int last) {
  QStringList items;
  for (int n = first; n <= last; ++n) items << QString::number(n);
  return items;
}

QStringList LunarDays() {
  QStringList days;
  for (int day = 1; day <= 30; ++day) days << FromGbk(calendar::LunarDayName(day));
  return days;
}

QStringList LunarMonths() {
  QStringList months;
  for (int month = 1; month <= 12; ++month) months << FromGbk(calendar::LunarMonthName(month));
  return months;
}

// A date panel: year, month, day and hour lists, each followed by its unit.
QFrame* DatePanel(QWidget* parent, const char16_t* name, QComboBox*& year, QComboBox*& month, QComboBox*& day,
                  QComboBox*& hour, const char16_t* year_name, const char16_t* month_name,
                  const char16_t* day_name, const char16_t* hour_name, const QStringList& months,
                  const QStringList& days) {
  QFrame* panel = Named(new QFrame(parent), name);
  year = Combo(panel, year_name, Numbers(kFirstBirthYear, kLastBirthYear));
  month = Combo(panel, month_name, months);
  day = Combo(panel, day_name, days);
  hour = Combo(panel, hour_name, Numbers(0, 23));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  const char16_t* units[] = {u"年", u"月", u"日", u"时"};
  QComboBox* lists[] = {year, month, day, hour};
  for (int i = 0; i < 4; ++i) {
    row->addWidget(lists[i]);
    row->addWidget(new QLabel(QString::fromUtf16(units[i]), panel));
    if (i < 3) row->addSpacing(panel->fontMetrics().averageCharWidth());
  }
  return panel;
}

QFrame* Rule(QWidget* parent, const char16_t* name) {
  QFrame* rule = Named(new QFrame(parent), name);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  return rule;
}

// Runs `action` on the window's thread, if the window still exists by then.
// Tasks on other threads reach the window only this way: the call is queued to
// the application, which outlives every window.
template <typename Action>
void PostToWindow(const QPointer<MainWindow>& window, Action action) {
  QMetaObject::invokeMethod(
      qApp,
      [window, action] {
        if (window) action(*window);
      },
      Qt::QueuedConnection);
}

QString ComboText(const QComboBox* combo) {
  return combo->currentIndex() < 0 ? QString() : combo->currentText();
}

}  // namespace

QString ProductCaption() {
  return QString::fromLatin1(ProductName.data(), static_cast<qsizetype>(ProductName.size())) +
         QStringLiteral(u" v") +
         QString::fromLatin1(ProductVersion.data(), static_cast<qsizetype>(ProductVersion.size()));
}

MainWindow::MainWindow(Desktop& desktop, DataLocations locations, QWidget* parent)
    : QMainWindow(parent), desktop_(desktop), locations_(std::move(locations)) {
  setObjectName(QStringLiteral(u"MainWindow"));
  setWindowTitle(ProductCaption());
  BuildControls();
  ConnectHandlers();
  AddKeyboardActions();
  PlaceOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  QStatusBar* status = new QStatusBar(this);
  status->setObjectName(QString::fromUtf16(controls::kStatusBar));
  setStatusBar(status);

  // Widths that grow with the font: a name box holds a few characters, a
  // button at least its text and some air.
  const QFontMetrics metrics = client->fontMetrics();

  auto* date_row = new QHBoxLayout;
  date_row->addWidget(Label(client, u"透明标签1", u"出生日期"));
  date_kind_list_ =
      Combo(client, controls::kDateKind, {QStringLiteral(u"按公历"), QStringLiteral(u"按农历")});
  date_row->addWidget(date_kind_list_);
  date_panels_ = new QStackedWidget(client);
  solar_panel_ = DatePanel(client, controls::kSolarPanel, solar_year_, solar_month_, solar_day_, solar_hour_,
                           controls::kSolarYear, controls::kSolarMonth, controls::kSolarDay,
                           controls::kSolarHour, Numbers(1, 12), Numbers(1, 31));
  lunar_panel_ = DatePanel(client, controls::kLunarPanel, lunar_year_, lunar_month_, lunar_day_, lunar_hour_,
                           controls::kLunarYear, controls::kLunarMonth, controls::kLunarDay,
                           controls::kLunarHour, LunarMonths(), LunarDays());
  date_panels_->addWidget(solar_panel_);
  date_panels_->addWidget(lunar_panel_);
  date_panels_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  date_row->addSpacing(metrics.averageCharWidth());
  date_row->addWidget(date_panels_);
  date_row->addSpacing(metrics.averageCharWidth());
  hint_label_ = Named(new ElidingLabel(QStringLiteral(u"提示：根据五格剖象法，姓名得分和生日无关"), client),
                      u"透明标签10");
  date_row->addWidget(hint_label_, 1);

  auto* name_row = new QHBoxLayout;
  name_row->addWidget(Label(client, u"透明标签3", u"姓名信息"));
  name_row->addSpacing(metrics.averageCharWidth());
  name_row->addWidget(Label(client, u"透明标签4", u"姓："));
  surname_edit_ = Named(new QLineEdit(client), controls::kSurnameEdit);
  name_row->addWidget(surname_edit_);
  name_row->addWidget(Label(client, u"透明标签5", u"名："));
  given_edit_ = Named(new QLineEdit(client), controls::kGivenEdit);
  name_row->addWidget(given_edit_);
  name_row->addSpacing(metrics.height());
  name_row->addWidget(Label(client, u"透明标签2", u"宝宝性别"));
  male_radio_ = Named(new QRadioButton(QStringLiteral(u"男"), client), controls::kMaleRadio);
  female_radio_ = Named(new QRadioButton(QStringLiteral(u"女"), client), controls::kFemaleRadio);
  male_radio_->setChecked(true);
  name_row->addWidget(male_radio_);
  name_row->addWidget(female_radio_);
  name_row->addStretch(1);

  auto button = [client](const char16_t* name, const char16_t* text) {
    QPushButton* made = Named(new QPushButton(QString::fromUtf16(text), client), name);
    made->setAutoDefault(false);
    return made;
  };
  name_test_button_ = button(controls::kNameTestButton, u"<< 测算姓名(&N)");
  batch_button_ = button(controls::kBatchButton, u"批量测名(&B)");
  suggest_button_ = button(controls::kSuggestButton, u"智能起名(&M)");
  name_row->addWidget(name_test_button_);
  name_row->addWidget(batch_button_);
  name_row->addWidget(suggest_button_);

  view_ = Named(new ReportView(desktop_, locations_.data_dir, client), controls::kReportView);
  view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  auto* button_row = new QHBoxLayout;
  // A button for each birth page; the patron Buddha's, which shows a page of
  // the site, keeps its place after the second. Made in the row's order, which
  // is the order the Tab key follows.
  for (const calendar::BirthPage& page : calendar::BirthPages()) {
    if (birth_page_buttons_.size() == 2) {
      patron_buddha_button_ = button(controls::kPatronBuddhaButton, u"本命佛分析(&F)");
      button_row->addWidget(patron_buddha_button_);
    }
    QPushButton* made = new QPushButton(FromGbk(page.button_text), client);
    made->setObjectName(FromGbk(page.button_name));
    made->setAutoDefault(false);
    birth_page_buttons_.push_back(made);
    button_row->addWidget(made);
  }
  copy_button_ = button(controls::kCopyButton, u"复制内容(&C)");
  print_button_ = button(controls::kPrintButton, u"打印内容(&P)");
  button_row->addStretch(1);
  button_row->addWidget(copy_button_);
  button_row->addWidget(print_button_);

  auto* page = new QVBoxLayout(client);
  page->setContentsMargins(metrics.height() / 2, metrics.height() / 3, metrics.height() / 2,
                           metrics.height() / 4);
  page->addLayout(date_row);
  page->addWidget(Rule(client, u"进度条2"));
  page->addLayout(name_row);
  page->addWidget(Rule(client, u"进度条1"));
  page->addWidget(view_, 1);
  page->addLayout(button_row);

  // The home-page link opened at shutdown: it has no caption and stays hidden.
  home_link_ = Named(new QLabel(client), controls::kHomeLink);
  home_link_->hide();
  FitToFont();
}

void MainWindow::FitToFont() {
  // Widths in units of the font's height, so that the window follows the
  // desktop's font when it changes.
  const int unit = centralWidget()->fontMetrics().height();
  for (QLineEdit* edit : {surname_edit_, given_edit_}) {
    edit->setFixedWidth(unit * 5);
    KeepSingleLine(edit);
  }
  for (QPushButton* button : centralWidget()->findChildren<QPushButton*>())
    button->setMinimumWidth(std::max(unit * 6, button->sizeHint().width()));
  view_->setMinimumSize(unit * 20, unit * 8);
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // After the children have taken the new font too.
  if (event->type() == QEvent::FontChange && view_) QTimer::singleShot(0, this, &MainWindow::FitToFont);
}

void MainWindow::PlaceOnScreen() {
  // The classic 800 × 568, or what the layout needs at a larger font, never
  // more than the screen has room for; then the size and place the user left.
  const QRect available = screen()->availableGeometry();
  // The frame is not known before the window is shown: leave room for a title bar.
  const QSize frame(0, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
  const QSize first = QSize(800, 568).expandedTo(minimumSizeHint()).boundedTo(available.size() - frame);
  resize(first);
  move(available.left() + (available.width() - first.width()) / 2,
       available.top() + (available.height() - first.height() - frame.height()) / 2);
  const GbkText saved =
      ReadIniValue(locations_.settings_path, ProductName, setting_keys::kWindowGeometry, "");
  if (!saved.empty()) restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(saved)));
  maximise_after_start_ = isMaximized();
}

void MainWindow::AddKeyboardActions() {
  const auto add = [this](const QList<QKeySequence>& keys, auto handler) {
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
    return action;
  };
  print_action_ = add({QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { PrintPage(); });
  add({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, [this] { CopyPage(); });
  add({QKeySequence(Qt::ALT | Qt::Key_Left)}, [this] { view_->back(); });
  add({QKeySequence(Qt::ALT | Qt::Key_Right)}, [this] { view_->forward(); });
  add({QKeySequence(Qt::Key_F1)}, [this] { ShowAboutDialog(this); });
  add({QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { close(); });
  // Backspace goes back only while the view has the focus; in a name box it deletes.
  auto* back =
      new QShortcut(QKeySequence(Qt::Key_Backspace), view_, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(back, &QShortcut::activated, view_, &QWebEngineView::back);
}

void MainWindow::ConnectHandlers() {
  connect(name_test_button_, &QPushButton::clicked, this, &MainWindow::RunNameTest);
  connect(batch_button_, &QPushButton::clicked, this, &MainWindow::OpenBatchWindow);
  connect(suggest_button_, &QPushButton::clicked, this, &MainWindow::OpenSuggestWindow);
  connect(view_, &ReportView::nameChosen, this, &MainWindow::TestName);
  for (std::size_t i = 0; i < birth_page_buttons_.size(); ++i) {
    const calendar::BirthPage& page = calendar::BirthPages()[i];
    connect(birth_page_buttons_[i], &QPushButton::clicked, this, [this, &page] { RunBirthPage(page); });
  }
  connect(patron_buddha_button_, &QPushButton::clicked, this, &MainWindow::ShowPatronBuddha);
  connect(copy_button_, &QPushButton::clicked, this, &MainWindow::CopyPage);
  connect(print_button_, &QPushButton::clicked, this, &MainWindow::PrintPage);
  // Only a choice made by the user runs a list's handler, never a selection set from code.
  connect(date_kind_list_, &QComboBox::activated, this, &MainWindow::SwitchDateKind);
  connect(lunar_year_, &QComboBox::activated, this, [this] {
    FillLunarMonths();
    FocusSurname();
  });
  for (QComboBox* combo :
       {solar_year_, solar_month_, solar_day_, solar_hour_, lunar_month_, lunar_day_, lunar_hour_}) {
    connect(combo, &QComboBox::activated, this, &MainWindow::FocusSurname);
  }
  for (QRadioButton* radio : {male_radio_, female_radio_})
    connect(radio, &QRadioButton::clicked, this, &MainWindow::FocusSurname);
  for (QLineEdit* edit : {surname_edit_, given_edit_})
    connect(edit, &QLineEdit::returnPressed, this, &MainWindow::RunNameTest);
  // One PDF render at a time: the print button and Ctrl+P wait for it.
  connect(view_, &ReportView::renderingPdfChanged, this, [this](bool rendering) {
    print_button_->setEnabled(!rendering);
    if (print_action_) print_action_->setEnabled(!rendering);
  });
  // A page that the view reaches by itself (a solar-term link, back, forward)
  // is named by its title.
  connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) {
    if (view_->url() != shown_address_ && !title.isEmpty()) statusBar()->showMessage(title);
  });
  connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& address) {
    if (address == shown_address_ && !shown_status_.isEmpty()) statusBar()->showMessage(shown_status_);
  });
  connect(view_, &ReportView::navigationRefused, this, [this](const QUrl& address) {
    statusBar()->showMessage(QStringLiteral(u"已拒绝打开：%1").arg(address.toDisplayString()));
  });
}

void MainWindow::Start(const DateTime& now) {
  FocusSurname();
  RestoreInputs(now);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{male_radio_, female_radio_, solar_panel_, lunar_panel_}) {
    widget->setAutoFillBackground(false);
  }
  QCoreApplication::processEvents();
  // The start-up report runs on the window's thread like every report, so runs
  // never interleave; its task only posts it there.
  QThread* startup_task = QThread::create([window = QPointer<MainWindow>(this)] {
    PostToWindow(window, [](MainWindow& shown) {
      shown.SwitchDateKind();
      shown.RunBirthPage(calendar::BirthPages().front());
    });
    // While that page is made and shown, the dictionary gets ready for the
    // first name test, which would otherwise wait for it.
    PrepareCharacterLookups();
  });
  connect(startup_task, &QThread::finished, startup_task, &QObject::deleteLater);
  startup_task->start();
  // A window manager may undo a maximised state given before the window was
  // mapped once the lists' contents change its minimum size; asked again
  // after start-up, it holds.
  if (maximise_after_start_) QTimer::singleShot(0, this, [this] { showMaximized(); });
  if (SiteIsOnline()) StartAnnouncementTask(QUrl(FromGbk(SiteAddress())), now);
}

void MainWindow::StartAnnouncementTask(const QUrl& site, const DateTime& now) {
  if (!AnnouncementDue(now)) return;
  if (!network_) network_ = new QNetworkAccessManager(this);
  QNetworkRequest request(QUrl(site.toString() + QStringLiteral(u"/ver/free.txt")));
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/x-www-form-urlencoded"));
  request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
  QNetworkReply* reply = network_->get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    reply->deleteLater();
    // Whatever body arrives is kept, error pages included; a failed request
    // keeps an empty one.
    const QByteArray body = reply->error() == QNetworkReply::NoError || reply->bytesAvailable() > 0
                                ? reply->readAll()
                                : QByteArray();
    if (!StoreAnnouncement(body.toStdString(), locations_.data_dir).empty())
      RunBirthPage(calendar::BirthPages().front());
  });
}

void MainWindow::ShowPatronBuddha() {
  // The animal of the date on screen, whose year begins at 立春.
  if (!AssembleBirthMoment()) return;
  const GbkText animal = calendar::FormatLunar(birth_moment_.moment, "%S");
  if (animal.empty()) return desktop_.ShowMessage(this, FromGbk(calendar::kMomentMissingMessage));
  ShowAddress(QUrl(FromGbk(PatronBuddhaAddress(animal))),
              MomentStatus() + QStringLiteral(u" · %1年本命佛").arg(FromGbk(animal)));
}

void MainWindow::CopyPage() {
  view_->ReadPlainText([this](const QString& text) {
    if (text.trimmed().isEmpty())
      return desktop_.ShowMessage(this, QStringLiteral(u"当前页面没有可复制的内容。"));
    desktop_.SetClipboardText(text);
    desktop_.ShowMessage(this, QStringLiteral(u"已经成功复制了!"));
  });
}

void MainWindow::PrintPage() {
  const QString shown = statusBar()->currentMessage();
  const bool started = view_->RenderPdf([this, shown](const QString& pdf_path) {
    statusBar()->showMessage(shown);
    if (pdf_path.isEmpty()) return desktop_.ShowMessage(this, QStringLiteral(u"无法生成打印内容。"));
    desktop_.ShowPrintPreview(this, pdf_path);
  });
  if (started) statusBar()->showMessage(QStringLiteral(u"正在生成打印预览…"));
}

void MainWindow::RestoreInputs(const DateTime& now) {
  SavedInputs as_built;
  as_built.date_kind = date_kind_list_->currentIndex();
  as_built.surname = ToGbk(surname_edit_->text());
  as_built.given = ToGbk(given_edit_->text());
  as_built.male = male_radio_->isChecked();
  as_built.lunar_day = 0;
  as_built.lunar_hour = 0;
  const SavedInputs saved = tavrin::RestoreInputs(locations_.settings_path, now, as_built);
  // A file that was not read is not saved over either (the writer refuses it):
  // the user is told why the inputs are the defaults, for as long as the
  // window is open, so that nothing is lost without a word.
  const IniFileState settings = ReadIniFile(locations_.settings_path).state;
  if (settings == IniFileState::TooLarge || settings == IniFileState::Unreadable) {
    const QString why = settings == IniFileState::TooLarge
                            ? QStringLiteral(u"设置文件大于 1 MiB，未读取也不保存：%1")
                            : QStringLiteral(u"设置文件无法读取，也不保存：%1");
    statusBar()->addPermanentWidget(
        Named(new QLabel(why.arg(QString::fromStdString(locations_.settings_path)), statusBar()),
              controls::kSettingsNotice));
  }
  const std::pair<QComboBox*, int> selections[] = {
      {solar_year_, saved.solar_year}, {solar_month_, saved.solar_month}, {solar_day_, saved.solar_day},
      {solar_hour_, saved.solar_hour}, {lunar_year_, saved.lunar_year},   {date_kind_list_, saved.date_kind},
  };
  for (const auto& [combo, index] : selections) combo->setCurrentIndex(ClampSelection(index, combo->count()));
  surname_edit_->setText(FromGbk(saved.surname));
  given_edit_->setText(FromGbk(saved.given));
  male_radio_->setChecked(saved.male);
  female_radio_->setChecked(!saved.male);
  // The month by its name, once the list holds the restored year's months.
  FillLunarMonths(FromGbk(saved.lunar_month));
  lunar_day_->setCurrentIndex(ClampSelection(saved.lunar_day, lunar_day_->count()));
  lunar_hour_->setCurrentIndex(ClampSelection(saved.lunar_hour, lunar_hour_->count()));
}

SavedInputs MainWindow::CurrentInputs() const {
  SavedInputs inputs;
  inputs.solar_year = solar_year_->currentIndex();
  inputs.solar_month = solar_month_->currentIndex();
  inputs.solar_day = solar_day_->currentIndex();
  inputs.solar_hour = solar_hour_->currentIndex();
  inputs.lunar_year = lunar_year_->currentIndex();
  inputs.lunar_month = ToGbk(ComboText(lunar_month_));
  inputs.lunar_day = lunar_day_->currentIndex();
  inputs.lunar_hour = lunar_hour_->currentIndex();
  inputs.date_kind = date_kind_list_->currentIndex();
  inputs.surname = ToGbk(surname_edit_->text());
  inputs.given = ToGbk(given_edit_->text());
  inputs.male = male_radio_->isChecked();
  return inputs;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  SaveInputs(locations_.settings_path, CurrentInputs());  // a failed write is not reported
  WriteIniValue(locations_.settings_path, ProductName, setting_keys::kWindowGeometry,
                saveGeometry().toBase64().toStdString());
  const QDate today = QDate::currentDate();
  if (HomePageDue({today.year(), today.month(), today.day(), 0, 0, 0}, SiteIsOnline())) {
    home_link_->setText(FromGbk(SiteAddress()));
    desktop_.OpenAddress(QUrl(home_link_->text()));
  }
  event->accept();
}

void MainWindow::FocusSurname() { surname_edit_->setFocus(Qt::OtherFocusReason); }

void MainWindow::ShowPage(const WrittenFile& page, const QString& status) {
  if (!page.written) return ShowWriteFailure(page.path);
  ShowAddress(QUrl::fromLocalFile(FromPath(page.path)), status);
}

void MainWindow::ShowWriteFailure(const std::string& path) {
  // The view would otherwise show the file as it was before: another name's
  // report, or another date's chart.
  const QString status = QStringLiteral(u"页面未能写入");
  shown_address_ = QUrl(QStringLiteral("about:blank"));
  shown_status_ = status;
  statusBar()->showMessage(status);
  view_->ShowNothing();
  desktop_.ShowMessage(
      this, QStringLiteral(u"页面未能写入：%1\n请检查数据文件夹是否可以写入。").arg(FromPath(path)));
}

void MainWindow::ShowAddress(const QUrl& address, const QString& status) {
  shown_address_ = address;
  shown_status_ = status;
  statusBar()->showMessage(status);
  view_->ShowAddress(address);
}

QString MainWindow::MomentStatus() const {
  const DateTime& moment = birth_moment_.moment;
  return QStringLiteral(u"%1年%2月%3日%4时")
      .arg(moment.year)
      .arg(moment.month)
      .arg(moment.day)
      .arg(moment.hour);
}

void MainWindow::RunNameTest() {
  const NameTestOutcome outcome = tavrin::RunNameTest(
      ToGbk(surname_edit_->text()), ToGbk(given_edit_->text()), locations_.data_dir, AnnouncementText());
  if (outcome.refusal) {
    desktop_.ShowMessage(this, FromGbk(NameRefusalText(*outcome.refusal)));
    (outcome.refusal->part == NamePart::Surname ? surname_edit_ : given_edit_)
        ->setFocus(Qt::OtherFocusReason);
    return;
  }
  QString status;
  if (outcome.analysis) {
    status = FromGbk(outcome.analysis->name.surname + outcome.analysis->name.given) + QStringLiteral(u" · ") +
             FromGbk(RealText(outcome.analysis->score)) + QStringLiteral(u" 分");
  }
  ShowPage({outcome.page_path, outcome.page_written}, status);
  FocusSurname();
}

void MainWindow::OpenBatchWindow() {
  BatchWindow window(
      locations_.data_dir, locations_.settings_path,
      [this](GbkText input, bool sort_by_score) { StartBatch(std::move(input), sort_by_score); }, this);
  window.CentreOn(*this);
  window.exec();
}

void MainWindow::OpenSuggestWindow() {
  // The favourable element only of a moment that exists; the window says when there is none.
  const calendar::BirthMoment birth = SelectedBirthMoment();
  SuggestWindow::Start start{ToGbk(surname_edit_->text().trimmed()), male_radio_->isChecked(),
                             !birth.refusal ? FavourableElementAt(birth.moment) : std::nullopt};
  SuggestWindow window(
      desktop_, locations_.data_dir, locations_.settings_path, start,
      [this](const std::string& path, const QString& status) {
        ShowPage(WrittenFile{path, true}, status);
      },
      this);
  CentreOn(window, *this);
  window.exec();
}

void MainWindow::TestName(const QString& surname, const QString& given) {
  surname_edit_->setText(surname);
  given_edit_->setText(given);
  RunNameTest();
}

QThread* MainWindow::StartBatch(GbkText input, bool sort_by_score) {
  QThread* task = QThread::create([window = QPointer<MainWindow>(this), input = std::move(input),
                                   sort_by_score, data_dir = locations_.data_dir] {
    // The caption follows the run without a repaint for every one of a long
    // list's names: at most every 50 ms, and always for the last.
    auto last_shown = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const BatchProgress progress = [&](std::size_t position, std::size_t count) {
      const auto now = std::chrono::steady_clock::now();
      if (position != count && now - last_shown < std::chrono::milliseconds(50)) return;
      last_shown = now;
      const QString caption = QStringLiteral(u"正在进行测名%1/%2...").arg(position).arg(count);
      PostToWindow(window, [caption](MainWindow& shown) { shown.setWindowTitle(caption); });
    };
    const std::optional<BatchRun> run = RunBatch(input, sort_by_score, data_dir, progress);
    if (!run) return;  // an empty list changes nothing
    // The count is the page's own: every item on it, and nothing else.
    PostToWindow(window, [path = run->page, names = run->items](MainWindow& shown) {
      shown.ShowPage(path, QStringLiteral(u"批量测名 · %1 个姓名").arg(names));
      shown.setWindowTitle(ProductCaption());
    });
  });
  connect(task, &QThread::finished, task, &QObject::deleteLater);
  task->start();
  return task;
}

void MainWindow::SwitchDateKind() {
  const int kind = date_kind_list_->currentIndex();
  date_panels_->setCurrentWidget(kind == 1 ? lunar_panel_ : solar_panel_);
  WriteIniValue(locations_.settings_path, ProductName, setting_keys::kDateKind, std::to_string(kind));
  FillLunarMonths();
  FocusSurname();
}

void MainWindow::FillLunarMonths() { FillLunarMonths(ComboText(lunar_month_)); }

void MainWindow::FillLunarMonths(const QString& keep) {
  const std::vector<GbkText> months = calendar::LunarYearMonthNames(ToGbk(ComboText(lunar_year_)));
  if (months.empty()) return;
  lunar_month_->clear();
  for (const GbkText& month : months) lunar_month_->addItem(FromGbk(month));
  // The month keeps its name in the new year; a leap month the year lacks gives the first.
  lunar_month_->setCurrentIndex(std::max(0, lunar_month_->findText(keep)));
}

// Each birth page starts from the date lists and refuses a moment that does
// not exist with one message, writing nothing.
void MainWindow::RunBirthPage(const calendar::BirthPage& page) {
  if (!AssembleBirthMoment()) return;
  const std::optional<calendar::BirthPageMade> made = page.make(birth_moment_.moment, AnnouncementText());
  if (!made) return desktop_.ShowMessage(this, FromGbk(calendar::kMomentMissingMessage));
  ShowPage(calendar::WriteBirthPage(page, *made, locations_.data_dir),
           MomentStatus() + QStringLiteral(u" · ") + FromGbk(page.status));
}

bool MainWindow::AssembleBirthMoment() {
  birth_moment_ = SelectedBirthMoment();
  if (!birth_moment_.refusal) return true;
  desktop_.ShowMessage(this, FromGbk(calendar::LunarDateRefusalText(*birth_moment_.refusal)));
  return false;
}

calendar::BirthMoment MainWindow::SelectedBirthMoment() const {
  if (date_kind_list_->currentIndex() == 1) {
    // A list with nothing selected reads as no month or day, and as year and hour 0.
    calendar::LunarBirthDate date;
    date.year = ReadNumber(ToGbk(ComboText(lunar_year_)));
    date.month = calendar::LunarMonthNumber(ToGbk(ComboText(lunar_month_)), date.leap);
    date.day = calendar::LunarDayNumber(ToGbk(ComboText(lunar_day_)));
    date.hour = ReadNumber(ToGbk(ComboText(lunar_hour_)));
    return calendar::AssembleBirthMoment(date);
  }
  // A list with nothing selected gives -1, which no date has.
  const auto number = [](const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : combo->currentText().toInt();
  };
  return calendar::AssembleBirthMoment(calendar::SolarBirthDate{number(solar_year_), number(solar_month_),
                                                                number(solar_day_), number(solar_hour_)});
}

}  // namespace tavrin::gui
