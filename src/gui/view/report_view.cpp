#include "gui/view/report_view.hpp"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "core/io/product.hpp"
#include "core/site/site_links.hpp"
#include "core/suggest/suggest_page.hpp"
#include "core/text/encoding.hpp"
#include "gui/app/desktop.hpp"
#include "gui/app/gbk_qt.hpp"
#include "gui/print/print_preview.hpp"
#include "gui/view/site_scheme.hpp"

namespace tavrin::gui {
namespace {

// Where the view may go, by the one rule of ClassifyNavigation. The encoded
// form of an address keeps a solar term's name in the GBK escapes the page
// gave it.
NavigationDecision Classify(const QUrl& address, const std::string& data_dir, bool clicked) {
  return ClassifyNavigation(address.toEncoded().toStdString(), data_dir, SiteAddress(), clicked);
}

// The loads a page makes besides its frames' navigations (images, style
// sheets, …), which acceptNavigationRequest is not asked about: a page of the
// site may use the site's own and the built-in ones, nothing from elsewhere.
// (The engine itself keeps a local page from loading files or web addresses.)
class ProductPagesOnly : public QWebEngineUrlRequestInterceptor {
 public:
  ProductPagesOnly(std::string data_dir, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), data_dir_(std::move(data_dir)) {}

  void interceptRequest(QWebEngineUrlRequestInfo& request) override {
    // The main frame's navigations are decided in acceptNavigationRequest.
    if (request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    request.block(Classify(request.requestUrl(), data_dir_, false).action != Navigation::Show);
  }

 private:
  const std::string data_dir_;
};

class ReportPage : public QWebEnginePage {
 public:
  ReportPage(QWebEngineProfile* profile, ReportView* view, Desktop& desktop, std::string data_dir)
      : QWebEnginePage(profile, view), view_(view), desktop_(desktop), data_dir_(std::move(data_dir)) {
    setUrlRequestInterceptor(new ProductPagesOnly(data_dir_, this));
  }

  std::function<void(const NameLink&)> name_chosen;

 protected:
  // Asked for the main frame and for sub frames alike.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override {
    // A name on the suggestion page is not a page: the window tests the name.
    if (is_main_frame) {
      if (const std::optional<NameLink> name = NameLinkTarget(url.toEncoded().toStdString())) {
        if (name_chosen) name_chosen(*name);
        return false;
      }
    }
    const NavigationDecision decision = Classify(url, data_dir_, type == NavigationTypeLinkClicked);
    switch (decision.action) {
      case Navigation::Show:
        return true;
      case Navigation::Redirect:
        if (!is_main_frame) break;
        setUrl(QUrl(FromGbk(decision.target)));
        return false;
      case Navigation::OpenInBrowser:
        desktop_.OpenAddress(url);
        return false;
      case Navigation::Refuse:
        break;
    }
    emit view_->navigationRefused(url);
    return false;
  }

 private:
  ReportView* view_;
  Desktop& desktop_;
  const std::string data_dir_;
};

QString WithoutCharactersOutsideGbk(const QString& text) {
  QString kept;
  kept.reserve(text.size());
  for (const uint code_point : text.toUcs4()) {
    const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code_point), 1);
    const bool line_end = code_point == '\n' || code_point == '\r' || code_point == '\t';
    kept += line_end || Utf8ToGbk(character.toStdString()).ok() ? character : QStringLiteral(u" ");
  }
  return kept;
}

}  // namespace

ReportView::ReportView(Desktop& desktop, std::string data_dir, QWidget* parent) : QWebEngineView(parent) {
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  if (!profile->urlSchemeHandler(SiteScheme())) {
    profile->installUrlSchemeHandler(SiteScheme(), new SiteSchemeHandler(profile));
  }
  auto* report_page = new ReportPage(profile, this, desktop, std::move(data_dir));
  report_page->name_chosen = [this](const NameLink& name) {
    emit nameChosen(FromGbk(name.surname), FromGbk(name.given));
  };
  setPage(report_page);
  // The pages are the product's own, filled with text from the disk and an
  // announcement from the network: nothing in them may run as a script, nor
  // load local files or web addresses by itself. (The data folder's pages
  // have no frames or images; their links still work.)
  settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  connect(this, &QWebEngineView::loadFinished, this, [this](bool) {
    if (!scroll_to_top_) return;
    scroll_to_top_ = false;
    // The engine keeps the scroll position of a page loaded again; a page the
    // window shows is a new one and opens at its top. The page's own scripts
    // stay off: this runs in the application's separate script world.
    page()->runJavaScript(QStringLiteral("window.scrollTo(0, 0);"), QWebEngineScript::ApplicationWorld);
  });
}

void ReportView::ShowFile(const std::string& path) { ShowAddress(QUrl::fromLocalFile(FromPath(path))); }

void ReportView::ShowAddress(const QUrl& address) {
  scroll_to_top_ = true;
  // The same address again means a page file that has just been rewritten.
  if (url() == address) {
    reload();
  } else {
    setUrl(address);
  }
}

void ReportView::ShowNothing() { ShowAddress(QUrl(QStringLiteral("about:blank"))); }

void ReportView::ReadPlainText(std::function<void(const QString&)> receive) {
  page()->toPlainText(
      [receive = std::move(receive)](const QString& text) { receive(WithoutCharactersOutsideGbk(text)); });
}

bool ReportView::RenderPdf(std::function<void(const QString& pdf_path)> done) {
  if (rendering_pdf_) return false;
  rendering_pdf_ = true;
  emit renderingPdfChanged(true);
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  // A fresh name for every render: a preview still open keeps reading its own file.
  const QString path = pdf_dir_.filePath(QStringLiteral("page-%1.pdf").arg(++pdf_serial_));
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Millimeter);
  page()->printToPdf(
      [view = QPointer<ReportView>(this), path, done = std::move(done)](const QByteArray& pdf) {
        QGuiApplication::restoreOverrideCursor();
        if (!view) return;
        QFile file(path);
        const bool written =
            !pdf.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
        file.close();
        view->rendering_pdf_ = false;
        emit view->renderingPdfChanged(false);
        done(written ? path : QString());
      },
      a4);
  return true;
}

bool ReportView::PrintTo(QPrinter& printer) {
  QEventLoop waiting;
  QString pdf_path;
  if (!RenderPdf([&](const QString& path) {
        pdf_path = path;
        waiting.quit();
      }))
    return false;
  waiting.exec();
  return !pdf_path.isEmpty() && PrintPdfFile(pdf_path, printer);
}

}  // namespace tavrin::gui
