// The name test in the window, from the click on the button to the page shown
// (the view's load finished). The first click of a session pays for the
// dictionary's index and the character conversion being built; later clicks
// only write and show a page. Each run starts a fresh window over a private
// data folder, waits for its start-up page, then clicks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "gui/app/control_names.hpp"
#include "gui/app/desktop.hpp"
#include "gui/app/main_window.hpp"
#include "gui/view/report_view.hpp"

namespace {

namespace gui = tavrin::gui;

// Messages would block in a modal box; none is expected here.
class SilentDesktop final : public gui::Desktop {
 public:
  void ShowMessage(QWidget*, const QString&) override {}
  void ShowPrintPreview(QWidget*, const QString&) override {}
  void SetClipboardText(const QString&) override {}
  void OpenAddress(const QUrl&) override {}
};

// Runs `action` and waits for the view's next finished load; its time in seconds.
double SecondsToPageShown(gui::ReportView& view, const std::function<void()>& action) {
  QEventLoop waiting;
  QObject::connect(&view, &QWebEngineView::loadFinished, &waiting, &QEventLoop::quit);
  QTimer::singleShot(10000, &waiting, &QEventLoop::quit);
  QElapsedTimer clock;
  clock.start();
  action();
  waiting.exec();
  return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

struct Window {
  QTemporaryDir folder;
  SilentDesktop desktop;
  std::unique_ptr<gui::MainWindow> main;
  QLineEdit* surname = nullptr;
  QLineEdit* given = nullptr;
  QPushButton* name_test = nullptr;

  Window() {
    const std::string root = folder.path().toStdString();
    main = std::make_unique<gui::MainWindow>(
        desktop, tavrin::ResolveDataLocations(root + "/data/", root + "/cache/", root + "/settings.txt"));
    main->show();
    SecondsToPageShown(*main->View(), [this] { main->Start({2010, 2, 10, 12, 0, 0}); });
    // A person takes a moment to type a name after the window appears.
    QEventLoop typing;
    QTimer::singleShot(1000, &typing, &QEventLoop::quit);
    typing.exec();
    surname = main->findChild<QLineEdit*>(QString::fromUtf16(gui::controls::kSurnameEdit));
    given = main->findChild<QLineEdit*>(QString::fromUtf16(gui::controls::kGivenEdit));
    name_test = main->findChild<QPushButton*>(QString::fromUtf16(gui::controls::kNameTestButton));
  }

  double Click(const QString& surname_text, const QString& given_text) {
    surname->setText(surname_text);
    given->setText(given_text);
    return SecondsToPageShown(*main->View(), [this] { name_test->click(); });
  }
};

void BM_FirstNameTestClick(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Window window;
    state.ResumeTiming();
    state.SetIterationTime(window.Click(QStringLiteral(u"王"), QStringLiteral(u"小明")));
  }
}
// One click per fresh process is the user's first click: later windows of the
// same process find the index and the conversion already built.
BENCHMARK(BM_FirstNameTestClick)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterNameTestClick(benchmark::State& state) {
  Window window;
  window.Click(QStringLiteral(u"王"), QStringLiteral(u"小明"));
  bool other = false;
  for (auto _ : state) {
    // Another name each time, so that every click writes and shows a new page.
    other = !other;
    state.SetIterationTime(
        window.Click(QStringLiteral(u"李"), other ? QStringLiteral(u"思源") : QStringLiteral(u"小明")));
  }
}
BENCHMARK(BM_LaterNameTestClick)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
