#include "gui/suggest/suggest_window.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "core/io/product.hpp"
#include "core/settings/ini_text.hpp"
#include "core/settings/setting_keys.hpp"
#include "core/suggest/suggest_page.hpp"
#include "gui/app/control_names.hpp"
#include "gui/app/desktop.hpp"
#include "gui/app/eliding_label.hpp"
#include "gui/app/gbk_qt.hpp"
#include "gui/app/single_line_input.hpp"

namespace tavrin::gui {
namespace {

constexpr int kDefaultMinimum = 90;

template <typename Control>
Control* Named(Control* control, const char16_t* name) {
  control->setObjectName(QString::fromUtf16(name));
  return control;
}

GbkText Setting(const std::string& settings_path, std::string_view key, std::string_view fallback) {
  return ReadIniValue(settings_path, ProductName, key, fallback);
}

// A whole score from the settings file; the default for anything else.
int MinimumSetting(const std::string& settings_path) {
  bool ok = false;
  const int minimum =
      QString::fromStdString(Setting(settings_path, setting_keys::kSuggestMinimum, "")).toInt(&ok);
  return ok && minimum >= 0 && minimum <= 100 ? minimum : kDefaultMinimum;
}

}  // namespace

SuggestWindow::SuggestWindow(Desktop& desktop, const std::string& data_dir, const std::string& settings_path,
                             const Start& start, ShowPage show, QWidget* parent)
    : QDialog(parent),
      desktop_(desktop),
      data_dir_(data_dir),
      settings_path_(settings_path),
      favourable_(start.favourable && *start.favourable != Element::Unknown ? start.favourable
                                                                            : std::nullopt),
      show_(std::move(show)) {
  setObjectName(QStringLiteral(u"SuggestWindow"));
  setWindowTitle(QStringLiteral(u"智能起名"));
  setModal(true);
  const int unit = fontMetrics().height();

  surname_edit_ = Named(new QLineEdit(FromGbk(start.surname), this), controls::kSuggestSurnameEdit);
  surname_edit_->setMaxLength(2);
  surname_edit_->setFixedWidth(unit * 5);

  male_radio_ = Named(new QRadioButton(QStringLiteral(u"男"), this), controls::kSuggestMaleRadio);
  female_radio_ = Named(new QRadioButton(QStringLiteral(u"女"), this), controls::kSuggestFemaleRadio);
  either_radio_ = Named(new QRadioButton(QStringLiteral(u"不限"), this), controls::kSuggestEitherRadio);
  (start.male ? male_radio_ : female_radio_)->setChecked(true);
  auto* sex_row = new QHBoxLayout;
  for (QRadioButton* radio : {male_radio_, female_radio_, either_radio_}) sex_row->addWidget(radio);
  sex_row->addStretch(1);

  length_list_ = Named(new QComboBox(this), controls::kSuggestLengthList);
  length_list_->addItems({QStringLiteral(u"单字"), QStringLiteral(u"双字")});
  length_list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  // The element is named in the box, so that the parent sees what it will favour.
  element_box_ = Named(new QCheckBox(this), controls::kSuggestElementBox);
  if (favourable_) {
    element_box_->setText(QStringLiteral(u"按喜用神（%1）").arg(FromGbk(ElementName(*favourable_))));
  } else {
    element_box_->setText(QStringLiteral(u"按喜用神（出生时间无效）"));
    element_box_->setEnabled(false);
  }

  fixed_edit_ = Named(new QLineEdit(this), controls::kSuggestFixedEdit);
  fixed_edit_->setMaxLength(1);
  fixed_edit_->setFixedWidth(unit * 3);
  fixed_place_list_ = Named(new QComboBox(this), controls::kSuggestFixedPlaceList);
  fixed_place_list_->addItems({QStringLiteral(u"第一字"), QStringLiteral(u"第二字")});
  fixed_place_list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* fixed_row = new QHBoxLayout;
  fixed_row->addWidget(fixed_edit_);
  fixed_row->addWidget(new QLabel(QStringLiteral(u"放在"), this));
  fixed_row->addWidget(fixed_place_list_);
  fixed_row->addStretch(1);

  avoid_edit_ = Named(new QLineEdit(this), controls::kSuggestAvoidEdit);
  avoid_edit_->setPlaceholderText(QStringLiteral(u"不想用的字，如长辈名中的字"));
  for (QLineEdit* edit : {surname_edit_, fixed_edit_, avoid_edit_}) KeepSingleLine(edit);

  minimum_spin_ = Named(new QSpinBox(this), controls::kSuggestMinimumSpin);
  minimum_spin_->setRange(0, 100);
  minimum_spin_->setSuffix(QStringLiteral(u" 分"));
  minimum_spin_->setFixedWidth(std::max(unit * 5, minimum_spin_->sizeHint().width()));

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  form->addRow(QStringLiteral(u"姓氏："), surname_edit_);
  form->addRow(QStringLiteral(u"性别："), sex_row);
  form->addRow(QStringLiteral(u"名字字数："), length_list_);
  form->addRow(QStringLiteral(u"五行："), element_box_);
  form->addRow(QStringLiteral(u"固定字："), fixed_row);
  form->addRow(QStringLiteral(u"避用字："), avoid_edit_);
  form->addRow(QStringLiteral(u"最低分："), minimum_spin_);

  run_button_ = Named(new QPushButton(QStringLiteral(u"开始起名(&S)"), this), controls::kSuggestRunButton);
  close_button_ = Named(new QPushButton(QStringLiteral(u"关闭"), this), controls::kSuggestCloseButton);
  for (QPushButton* button : {run_button_, close_button_}) {
    button->setMinimumWidth(std::max(unit * 6, button->sizeHint().width()));
    button->setAutoDefault(false);
  }
  run_button_->setDefault(true);
  auto* hint = new ElidingLabel(QStringLiteral(u"提示：点击结果中的名字，可看它的详细测算"), this);
  auto* action_row = new QHBoxLayout;
  action_row->addWidget(hint, 1);
  action_row->addWidget(run_button_);
  action_row->addWidget(close_button_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(unit, unit, unit, unit / 2);
  layout->addLayout(form);
  layout->addSpacing(unit / 2);
  layout->addLayout(action_row);

  // The options as they were left.
  element_box_->setChecked(favourable_ &&
                           Setting(settings_path_, setting_keys::kSuggestByElement, "真") == "真");
  length_list_->setCurrentIndex(Setting(settings_path_, setting_keys::kSuggestLength, "2") == "1" ? 0 : 1);
  fixed_edit_->setText(FromGbk(Setting(settings_path_, setting_keys::kSuggestFixed, "")));
  fixed_place_list_->setCurrentIndex(
      Setting(settings_path_, setting_keys::kSuggestFixedPlace, "1") == "2" ? 1 : 0);
  avoid_edit_->setText(FromGbk(Setting(settings_path_, setting_keys::kSuggestAvoid, "")));
  minimum_spin_->setValue(MinimumSetting(settings_path_));
  FollowLength();

  // Wide enough for the hint and the buttons on one line, within the screen.
  const QRect available = screen()->availableGeometry();
  const QSize frame(0, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
  resize(QSize(unit * 26, 0).expandedTo(sizeHint()).boundedTo(available.size() - frame));

  connect(length_list_, &QComboBox::currentIndexChanged, this, &SuggestWindow::FollowLength);
  connect(run_button_, &QPushButton::clicked, this, &SuggestWindow::Run);
  connect(close_button_, &QPushButton::clicked, this, &QDialog::reject);
}

SuggestWindow::~SuggestWindow() = default;

SuggestRequest SuggestWindow::Request() const {
  SuggestRequest request;
  request.surname = ToGbk(surname_edit_->text().trimmed());
  request.sex = male_radio_->isChecked()     ? ChildSex::Boy
                : female_radio_->isChecked() ? ChildSex::Girl
                                             : ChildSex::Either;
  request.given_length = length_list_->currentIndex() == 0 ? 1 : 2;
  if (favourable_ && element_box_->isChecked()) request.favourable = favourable_;
  // A fixed character needs a second one beside it.
  if (request.given_length == 2) {
    request.fixed = ToGbk(fixed_edit_->text().trimmed());
    request.fixed_place = fixed_place_list_->currentIndex() + 1;
  }
  request.avoid = ToGbk(avoid_edit_->text());
  request.min_score = minimum_spin_->value();
  return request;
}

void SuggestWindow::FollowLength() {
  const bool two = length_list_->currentIndex() == 1;
  fixed_edit_->setEnabled(two);
  fixed_place_list_->setEnabled(two);
}

void SuggestWindow::Run() {
  const SuggestRequest request = Request();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const SuggestRun run = RunSuggestions(request, data_dir_);
  QApplication::restoreOverrideCursor();
  if (run.refusal) {
    desktop_.ShowMessage(this, FromGbk(run.refusal->message));
    // The control whose value the message is about.
    switch (run.refusal->fault) {
      case SuggestFault::Surname:
        surname_edit_->setFocus(Qt::OtherFocusReason);
        break;
      case SuggestFault::FixedCharacter:
      case SuggestFault::FixedAvoided:
        fixed_edit_->setFocus(Qt::OtherFocusReason);
        break;
      case SuggestFault::NoName:
        minimum_spin_->setFocus(Qt::OtherFocusReason);
        break;
      case SuggestFault::Element:
      case SuggestFault::Request:
        break;
    }
    return;
  }
  if (!run.written) {
    desktop_.ShowMessage(this, QStringLiteral(u"无法保存起名结果，请检查数据文件夹能否写入。"));
    return;
  }
  show_(run.page_path,
        QStringLiteral(u"智能起名 · %1姓 · %2 个名字").arg(FromGbk(request.surname)).arg(run.names));
  accept();
}

void SuggestWindow::SaveOptions() {
  const GbkText fixed = ToGbk(fixed_edit_->text().trimmed());
  const GbkText avoid = ToGbk(avoid_edit_->text());
  const std::string minimum = std::to_string(minimum_spin_->value());
  std::vector<IniEntry> entries = {
      {setting_keys::kSuggestLength, length_list_->currentIndex() == 0 ? "1" : "2"},
      {setting_keys::kSuggestFixed, fixed},
      {setting_keys::kSuggestFixedPlace, fixed_place_list_->currentIndex() == 1 ? "2" : "1"},
      {setting_keys::kSuggestAvoid, avoid},
      {setting_keys::kSuggestMinimum, minimum},
  };
  // A box that could not be used says nothing of the choice made before.
  if (favourable_)
    entries.emplace_back(setting_keys::kSuggestByElement, element_box_->isChecked() ? "真" : "假");
  WriteIniValues(settings_path_, ProductName, entries);  // a failed write is not reported
}

void SuggestWindow::done(int result) {
  // However the window closes, its options are kept for the next opening.
  if (!saved_) {
    saved_ = true;
    SaveOptions();
  }
  QDialog::done(result);
}

}  // namespace tavrin::gui
