#pragma once
// The report view: the HTML view in the main window that shows every page,
// with what the window does with it beyond showing: solar-term links lead to
// the site's pages, the shown page is copied as text or printed.
#include <QTemporaryDir>
#include <QWebEngineView>
#include <functional>

class QPrinter;

namespace tavrin::gui {

class ReportView : public QWebEngineView {
  Q_OBJECT

 public:
  explicit ReportView(QWidget* parent = nullptr);

  // Shows the page at a local file path (UTF-8) or at an address.
  void ShowFile(const std::string& path);
  void ShowAddress(const QUrl& address);

  // The shown page's text, as the user would copy it: characters with no GBK
  // form (the no-break space of "&nbsp;") become spaces.
  void ReadPlainText(std::function<void(const QString&)> receive);

  // Renders the shown page as a PDF (A4, its text kept as text) into a file of
  // the view's own and hands `done` its path, or an empty path when the engine
  // failed. Asynchronous; while one render runs, a second is refused (false)
  // and RenderingPdf() is true.
  bool RenderPdf(std::function<void(const QString& pdf_path)> done);
  bool RenderingPdf() const { return rendering_pdf_; }

  // Renders the shown page on a printer and waits until it is done: a PDF
  // printer receives the page's PDF as it is.
  bool PrintTo(QPrinter& printer);

 signals:
  void renderingPdfChanged(bool rendering);
  // A name link of the suggestion page was followed; the view stays where it is.
  void nameChosen(const QString& surname, const QString& given);

 private:
  void ScrollToTopWhenLoaded();

  QTemporaryDir pdf_dir_;
  int pdf_serial_ = 0;
  bool rendering_pdf_ = false;
  bool scroll_to_top_ = false;
};

}  // namespace tavrin::gui
