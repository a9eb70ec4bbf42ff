#pragma once
// The application's main window: the date and name inputs, the analysis
// buttons and the report view in which every result is shown.
#include <QMainWindow>
#include <QUrl>

#include <vector>

#include "core/calendar/birth_moment.hpp"
#include "core/calendar/birth_pages.hpp"
#include "core/io/file_output.hpp"
#include "core/settings/data_locations.hpp"
#include "core/settings/saved_inputs.hpp"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QThread;
class QAction;

namespace tavrin::gui {

class Desktop;
class ElidingLabel;
class ReportView;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(Desktop& desktop, DataLocations locations, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up after construction: restores the last inputs and starts the
  // start-up report (the four-pillar page of the restored date).
  void Start(const DateTime& now);

  const DataLocations& Locations() const { return locations_; }
  ReportView* View() const { return view_; }
  const calendar::BirthMoment& CurrentBirthMoment() const { return birth_moment_; }

  // The actions behind the buttons, each run on the window's thread.
  void RunNameTest();
  // Makes the birth page of the date on screen and shows it.
  void RunBirthPage(const calendar::BirthPage& page);
  void SwitchDateKind();
  // Fills the lunar month list with the months of the selected lunar year,
  // keeping the selected month by its name (the first when the year lacks it).
  void FillLunarMonths();
  void OpenBatchWindow();
  // The suggestion window, over the main window's surname, sex and birth moment.
  void OpenSuggestWindow();
  // Puts a name into the name boxes and tests it, as a click on a proposed name does.
  void TestName(const QString& surname, const QString& given);
  void ShowPatronBuddha();
  void CopyPage();
  void PrintPage();
  // Asks the site for its announcement (GET site + "/ver/free.txt"); when one
  // arrives, the four-pillar page is made again to show it. Never blocks: a
  // server that does not answer is simply abandoned when the window closes.
  void StartAnnouncementTask(const QUrl& site, const DateTime& now);
  // Scores a copy of a name list on a thread of its own: progress in the
  // caption, then the result page in the view. Gives that thread (deleted once
  // it has ended), so that a caller can tell when the run is over.
  QThread* StartBatch(GbkText input, bool sort_by_score);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  void ConnectHandlers();
  void AddKeyboardActions();
  void FitToFont();
  // The first size and place, or the ones the user left.
  void PlaceOnScreen();
  void FillLunarMonths(const QString& keep);
  void RestoreInputs(const DateTime& now);
  SavedInputs CurrentInputs() const;
  // Reads the date lists into the shared birth moment; false, after showing
  // why, when the chosen lunar date does not exist.
  bool AssembleBirthMoment();
  // The moment the date lists hold, without a word to the user.
  calendar::BirthMoment SelectedBirthMoment() const;
  void FocusSurname();
  // Shows a page and says in the status bar what it is; a page whose file
  // could not be written is not shown (ShowWriteFailure).
  void ShowPage(const WrittenFile& page, const QString& status);
  // Says that a page could not be written, and leaves no earlier page on
  // screen that could pass for it. The inputs stay as they are.
  void ShowWriteFailure(const std::string& path);
  void ShowAddress(const QUrl& address, const QString& status);
  // "2010年2月10日12时": the assembled birth moment in the status bar.
  QString MomentStatus() const;

  Desktop& desktop_;
  const DataLocations locations_;
  calendar::BirthMoment birth_moment_;

  QComboBox* date_kind_list_ = nullptr;
  QStackedWidget* date_panels_ = nullptr;
  QFrame* solar_panel_ = nullptr;
  QFrame* lunar_panel_ = nullptr;
  QComboBox *solar_year_ = nullptr, *solar_month_ = nullptr, *solar_day_ = nullptr, *solar_hour_ = nullptr;
  QComboBox *lunar_year_ = nullptr, *lunar_month_ = nullptr, *lunar_day_ = nullptr, *lunar_hour_ = nullptr;
  QLineEdit* surname_edit_ = nullptr;
  QLineEdit* given_edit_ = nullptr;
  QRadioButton* male_radio_ = nullptr;
  QRadioButton* female_radio_ = nullptr;
  QPushButton* name_test_button_ = nullptr;
  QPushButton* batch_button_ = nullptr;
  QPushButton* suggest_button_ = nullptr;
  std::vector<QPushButton*> birth_page_buttons_;  // one for each of calendar::BirthPages()
  QPushButton* patron_buddha_button_ = nullptr;
  QPushButton* copy_button_ = nullptr;
  QPushButton* print_button_ = nullptr;
  QLabel* home_link_ = nullptr;
  ElidingLabel* hint_label_ = nullptr;
  QAction* print_action_ = nullptr;
  bool maximise_after_start_ = false;
  QUrl shown_address_;
  QString shown_status_;
  ReportView* view_ = nullptr;
  QNetworkAccessManager* network_ = nullptr;
};

// "Tavrin v3.0": the caption of the main window while it is idle.
QString ProductCaption();

}  // namespace tavrin::gui
