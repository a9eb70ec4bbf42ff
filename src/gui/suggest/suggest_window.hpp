#pragma once
// The suggestion window (智能起名): what the names must be, and a run that
// writes the page of proposed names for the main window's view. Its options
// are kept in the settings file; the surname and sex start from the main
// window each time, since they belong to the child being named.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "core/dictionary/element.hpp"
#include "core/suggest/suggest_names.hpp"
#include "core/text/gbk_text.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tavrin::gui {

class Desktop;

class SuggestWindow : public QDialog {
  Q_OBJECT

 public:
  // What the main window holds when the window opens. `favourable` is the
  // favourable element of its birth moment; nothing when that moment is not
  // valid, and the window then cannot choose by it.
  struct Start {
    GbkText surname;
    bool male = true;
    std::optional<Element> favourable;
  };
  // Receives the written page's path and a line for the status bar.
  using ShowPage = std::function<void(const std::string& path, const QString& status)>;

  SuggestWindow(Desktop& desktop, const std::string& data_dir, const std::string& settings_path,
                const Start& start, ShowPage show, QWidget* parent = nullptr);
  ~SuggestWindow() override;

  // The request the controls describe.
  SuggestRequest Request() const;

 protected:
  void done(int result) override;

 private:
  void Run();
  void FollowLength();
  void SaveOptions();

  Desktop& desktop_;
  const std::string data_dir_, settings_path_;
  const std::optional<Element> favourable_;
  ShowPage show_;
  QLineEdit* surname_edit_ = nullptr;
  QRadioButton* male_radio_ = nullptr;
  QRadioButton* female_radio_ = nullptr;
  QRadioButton* either_radio_ = nullptr;
  QCheckBox* element_box_ = nullptr;
  QComboBox* length_list_ = nullptr;
  QLineEdit* fixed_edit_ = nullptr;
  QComboBox* fixed_place_list_ = nullptr;
  QLineEdit* avoid_edit_ = nullptr;
  QSpinBox* minimum_spin_ = nullptr;
  QPushButton* run_button_ = nullptr;
  QPushButton* close_button_ = nullptr;
  bool saved_ = false;
};

}  // namespace tavrin::gui
