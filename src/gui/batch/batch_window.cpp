#include "gui/batch/batch_window.hpp"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "core/batch/batch_archive.hpp"
#include "core/io/data_files.hpp"
#include "core/io/file_output.hpp"
#include "core/io/product.hpp"
#include "core/settings/ini_text.hpp"
#include "core/settings/setting_keys.hpp"
#include "core/text/outside_gbk.hpp"
#include "gui/app/control_names.hpp"
#include "gui/app/eliding_label.hpp"
#include "gui/app/gbk_qt.hpp"
#include "gui/app/window_placement.hpp"

namespace tavrin::gui {
namespace {

constexpr std::string_view kArchiveFile = data_files::kBatchArchive;
constexpr std::string_view kSortSetting = setting_keys::kSortByScore;

}  // namespace

BatchWindow::BatchWindow(const std::string& data_dir, const std::string& settings_path, StartBatch start,
                         QWidget* parent)
    : QDialog(parent), data_dir_(data_dir), settings_path_(settings_path), start_(std::move(start)) {
  setObjectName(QStringLiteral(u"BatchWindow"));
  setWindowTitle(QStringLiteral(u"批量测名"));
  setModal(true);

  names_edit_ = new QPlainTextEdit(this);
  names_edit_->setObjectName(QString::fromUtf16(controls::kBatchNamesEdit));
  // Tab moves on to the buttons; names are never separated by typing it.
  names_edit_->setTabChangesFocus(true);
  auto* hint = new ElidingLabel(QStringLiteral(u"提示：各姓名之间以空格、逗号、顿号、分号或换行分开"), this);
  hint->setObjectName(QString::fromUtf16(controls::kBatchHint));
  start_button_ = new QPushButton(QStringLiteral(u"开始测名(&S)"), this);
  start_button_->setObjectName(QString::fromUtf16(controls::kBatchStartButton));
  close_button_ = new QPushButton(QStringLiteral(u"关闭"), this);
  close_button_->setObjectName(QString::fromUtf16(controls::kBatchCloseButton));
  sort_by_score_box_ = new QCheckBox(QStringLiteral(u"按分数排序(&O)"), this);
  sort_by_score_box_->setObjectName(QString::fromUtf16(controls::kBatchSortBox));
  const int button_width = fontMetrics().height() * 7;
  for (QPushButton* button : {start_button_, close_button_}) {
    button->setMinimumWidth(std::max(button_width, button->sizeHint().width()));
    button->setAutoDefault(false);
  }

  auto* action_row = new QHBoxLayout;
  action_row->addWidget(hint, 1);
  action_row->addWidget(start_button_);
  action_row->addWidget(close_button_);
  auto* layout = new QVBoxLayout(this);
  const int margin = fontMetrics().height();
  layout->setContentsMargins(margin, margin, margin, margin / 2);
  layout->addWidget(names_edit_, 1);
  layout->addLayout(action_row);
  layout->addWidget(sort_by_score_box_);
  // The classic 617 × 383, or what a larger font needs, within the screen.
  const QRect available = screen()->availableGeometry();
  const QSize frame(0, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
  resize(QSize(617, 383).expandedTo(minimumSizeHint()).boundedTo(available.size() - frame));

  // The list as it was left; a missing file gives an empty box.
  std::string archive;
  ReadWholeFile(PathInDirectory(data_dir_, kArchiveFile), archive);
  archive_ = ReadBatchArchive(archive);
  names_edit_->setPlainText(QString::fromStdString(archive_.utf8));
  list_as_read_ = names_edit_->toPlainText();
  sort_by_score_box_->setChecked(ReadIniValue(settings_path_, ProductName, kSortSetting, "假") == "真");

  connect(start_button_, &QPushButton::clicked, this, &BatchWindow::Start);
  connect(close_button_, &QPushButton::clicked, this, &QDialog::reject);
}

BatchWindow::~BatchWindow() = default;

void BatchWindow::CentreOn(const QWidget& window) { gui::CentreOn(*this, window); }

void BatchWindow::Start() {
  // A character with no GBK form goes to the run as its mark, to be shown on
  // the page as it was typed (outside_gbk.hpp).
  start_(Utf8ToMarkedGbk(names_edit_->toPlainText().toStdString()), sort_by_score_box_->isChecked());
  QCoreApplication::processEvents();
  accept();
}

void BatchWindow::done(int result) {
  // However the window closes, the list is kept for the next opening.
  if (!saved_) {
    saved_ = true;
    const QString list = names_edit_->toPlainText();
    if (WritesArchiveBack(archive_, list != list_as_read_))
      WriteFileIn(data_dir_, kArchiveFile, BatchArchiveBytes(list.toStdString(), archive_));
    WriteIniValue(settings_path_, ProductName, kSortSetting, sort_by_score_box_->isChecked() ? "真" : "假");
  }
  QDialog::done(result);
}

}  // namespace tavrin::gui
