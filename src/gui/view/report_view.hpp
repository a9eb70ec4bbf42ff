#pragma once
// The report view: the HTML view in the main window that shows every page,
// with what the window does with it beyond showing: it goes only to the
// product's own pages (solar-term links lead to the site's pages, other web
// pages open in the browser, the rest is refused), and the shown page is
// copied as text or printed.
#include <QTemporaryDir>
#include <QWebEngineView>
#include <functional>
#include <string>

class QPrinter;

namespace tavrin::gui {

class Desktop;

class ReportView : public QWebEngineView {
  Q_OBJECT

 public:
  // `data_dir`: the folder of the product's pages (UTF-8, ending in "/"), the
  // only local files the view loads. Web pages elsewhere open through `desktop`.
  ReportView(Desktop& desktop, std::string data_dir, QWidget* parent = nullptr);

  // Shows the page at a local file path (UTF-8) or at an address.
  void ShowFile(const std::string& path);
  void ShowAddress(const QUrl& address);
  // Shows an empty page, so that nothing of an earlier page stays on screen.
  void ShowNothing();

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
  // The view was asked for an address that is not the product's, and did not go there.
  void navigationRefused(const QUrl& address);

 private:
  void ScrollToTopWhenLoaded();

  QTemporaryDir pdf_dir_;
  int pdf_serial_ = 0;
  bool rendering_pdf_ = false;
  bool scroll_to_top_ = false;
};

}  // namespace tavrin::gui
