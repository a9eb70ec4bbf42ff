#pragma once
// The batch window: a list of names to score at once. It only keeps the list
// (the archive in the data folder) and hands a copy of it to the batch run.
#include <QDialog>
#include <functional>

#include "core/batch/batch_archive.hpp"
#include "core/text/gbk_text.hpp"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace tavrin::gui {

class BatchWindow : public QDialog {
  Q_OBJECT

 public:
  // `start` receives a copy of the list (GBK, a character outside GBK as its
  // mark: outside_gbk.hpp) and whether to sort by score.
  using StartBatch = std::function<void(GbkText input, bool sort_by_score)>;
  BatchWindow(const std::string& data_dir, const std::string& settings_path, StartBatch start,
              QWidget* parent = nullptr);
  ~BatchWindow() override;

  // Places the window over the middle of `window`, within its screen.
  void CentreOn(const QWidget& window);

 protected:
  void done(int result) override;

 private:
  void Start();

  const std::string data_dir_, settings_path_;
  StartBatch start_;
  QPlainTextEdit* names_edit_ = nullptr;
  QCheckBox* sort_by_score_box_ = nullptr;
  QPushButton* start_button_ = nullptr;
  QPushButton* close_button_ = nullptr;
  BatchArchive archive_;  // how the list was stored when the window opened
  QString list_as_read_;
  bool saved_ = false;
};

}  // namespace tavrin::gui
