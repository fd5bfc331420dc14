// The help window: the program's help document shown inside the program.
#include "ui/windows/HelpWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/common/ReadableText.h"
#include "ui/common/WindowPlacement.h"

namespace vt2 {

Q_LOGGING_CATEGORY(lcHelp, "vt2.help", QtWarningMsg)

namespace {

// The window's first size, in characters and lines of its font.
constexpr int kWidthChars = 84;
// Both numbers are multiplied by font metrics in the constructor, so a larger font gives a larger
// window that still holds about the same amount of text.
constexpr int kHeightLines = 34;

// Decides by the address alone and does not open the file. The letter case of the suffix is
// ignored and a fragment does not count: "Guide.HTM#top" on the local disk passes, while a web
// address or a local "notes.pdf" does not.
bool IsHtmlFile(const QUrl& url) {
  if (!url.isLocalFile()) return false;
  const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
  return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

// The document's own colours and fonts are left out (its style sheets, its style, colour and
// background attributes): written for a light page, they would be dark text on a dark theme's
// background. The window's palette style sheet gives the look instead.
QString WithoutOwnStyle(QString html) {
  // The lazy ".*?" ends at the nearest closing tag, so page text between two style blocks is kept.
  // The dot has to match line breaks, as a style block usually spans several lines.
  static const QRegularExpression styleBlock(QStringLiteral(R"(<style\b[^>]*>.*?</style\s*>)"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression linkElement(QStringLiteral(R"(<link\b[^>]*>)"),
                                              QRegularExpression::CaseInsensitiveOption);
  // A letter must follow "<", so closing tags, comments and the doctype are copied as they are.
  static const QRegularExpression tag(QStringLiteral(R"(<[A-Za-z][^>]*>)"));
  // The leading "\s" means a listed name counts only right after white space, so "color" is not
  // cut out of "bgcolor" or "data-color". The value may be in double quotes, in single quotes or
  // bare: `<td bgcolor="#fff" width=5>` becomes `<td width=5>`.
  static const QRegularExpression colourAttribute(
      QStringLiteral(R"(\s(?:style|bgcolor|color|text|link|vlink|alink|background)\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))"),
      QRegularExpression::CaseInsensitiveOption);
  html.remove(styleBlock);
  html.remove(linkElement);
  QString result;
  result.reserve(html.size());
  qsizetype done = 0;
  // Attributes are removed inside tags only. The text between the tags is copied unchanged, so a
  // page that explains `color="red"` in its text keeps those words. `done` is the end of the last
  // tag copied, and `html` must not change while the matches are read, since the positions refer
  // to it.
  for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
    result += QStringView(html).mid(done, match.capturedStart() - done);
    result += match.captured().remove(colourAttribute);
    done = match.capturedEnd();
  }
  // The rest after the last tag; in a page without tags `done` is still 0 and this copies
  // everything.
  result += QStringView(html).mid(done);
  return result;
}

// `wanted` where it reads on `background`, else `fallback`.
QColor ReadableOr(const QColor& wanted, const QColor& background, const QColor& fallback) {
  // A ratio exactly at the limit still counts as readable.
  return ContrastRatio(wanted, background) >= kReadableContrast ? wanted : fallback;
}

// The look of the help page in the colours of `palette`.
QString PaletteStyleSheet(const QPalette& palette) {
  const QColor text = palette.color(QPalette::Text);
  const QColor base = palette.color(QPalette::Base);
  const QColor link = ReadableOr(palette.color(QPalette::Link), base, text);
  // Here the wanted colour is a background and the text colour is what has to read on it. The
  // fallback is the page's own base colour, so headings and notes then lose their shade but stay
  // readable.
  const QColor shade = ReadableOr(palette.color(QPalette::AlternateBase), text, base);
  const QColor rule = palette.color(QPalette::Mid);
  // The three colours go in with one arg() call in the order %1, %2, %3; the shade is used twice,
  // for table headings and for notes.
  return QStringLiteral(
             "a { color: %1; }\n"
             "table { border-collapse: collapse; }\n"
             "th, td { border: 1px solid %2; padding: 3px 6px; }\n"
             "th { background-color: %3; }\n"
             "pre, code, kbd { font-family: monospace; }\n"
             ".note { background-color: %3; }\n")
      .arg(link.name(), rule.name(), shade.name());
}

}  // namespace

// The text of the help, confined to the help: a link into the help (another place in it, another
// page of its folder) is followed here; any other address goes to the outside opener and is never
// loaded, nor is anything the page names outside the computer.
class HelpBrowser : public QTextBrowser {
 public:
  // The opener may be empty; doSetSource tests it before each use.
  HelpBrowser(frmHelp::OutsideOpener openOutside, QWidget* parent)
      : QTextBrowser(parent), m_openOutside(std::move(openOutside)) {}

 protected:
  // Followed links and setSource() calls both pass through here, which makes it the one place that
  // decides between showing a page and handing an address on.
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override {
    // A relative link is resolved against the page on show: "#find" on "help.htm" becomes the full
    // address of "help.htm" with the fragment "find". It must be done before the test below, which
    // needs a complete local address.
    const QUrl target = name.isRelative() ? source().resolved(name) : name;
    if (!IsHtmlFile(target)) {
      // The base class is not called on this path, so the page on show and the history stay as
      // they are. Local files that are not HTML take this path too.
      qCInfo(lcHelp).noquote() << "Address outside the help handed on:" << target.toString();
      if (m_openOutside) m_openOutside(target);
      return;
    }
    QTextBrowser::doSetSource(target, type);
  }

  // The browser asks here for the page itself and for what the page names, such as images. An
  // empty result means that the item is left out.
  QVariant loadResource(int type, const QUrl& name) override {
    const QUrl target = name.isRelative() ? source().resolved(name) : name;
    if (!target.isLocalFile() || type == QTextDocument::StyleSheetResource) return {};
    QVariant data = QTextBrowser::loadResource(type, target);
    // Only page bytes that were really read are decoded and stripped; images and failed reads go
    // back as the base class returned them.
    if (type == QTextDocument::HtmlResource && data.userType() == QMetaType::QByteArray) {
      const QByteArray bytes = data.toByteArray();
      // The decoder follows a byte order mark or the charset named in the page. It is invalid when
      // that charset is not supported, and the bytes are then read as UTF-8.
      QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
      if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
      const QString html = decoder.decode(bytes);
      // Returned as a string and not as bytes, so the browser takes the text as it is and does not
      // decode it a second time.
      return WithoutOwnStyle(html);
    }
    return data;
  }

 private:
  frmHelp::OutsideOpener m_openOutside;
};

// The browser is made first because CreateWidgets puts it into the layout. The style is applied
// while m_path is still empty, so nothing is reloaded and the first document is already read with
// the right style sheet. With Qt::Window the help is a window of its own, yet it remains a child
// of `owner` and is deleted with it.
frmHelp::frmHelp(QWidget* owner, OutsideOpener openOutside) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("frmHelp"));
  if (owner != nullptr) setWindowIcon(owner->windowIcon());
  m_txtHelp = new HelpBrowser(std::move(openOutside), this);
  CreateWidgets();
  ConnectWidgets();
  ApplyPaletteStyle();
  const QFontMetrics metrics(font());
  resize(kWidthChars * metrics.averageCharWidth(), kHeightLines * metrics.lineSpacing());
}

void frmHelp::CreateWidgets() {
  m_txtHelp->setObjectName(QStringLiteral("txtHelp"));
  // With these two settings a click on a link goes through doSetSource, and the browser does not
  // open outside addresses on its own past m_openOutside.
  m_txtHelp->setOpenLinks(true);
  m_txtHelp->setOpenExternalLinks(false);

  m_cmdBack = new QPushButton(QStringLiteral("&Back"), this);
  m_cmdBack->setObjectName(QStringLiteral("cmdBack"));
  m_cmdBack->setToolTip(QStringLiteral("Back to the page shown before (Alt+Left)"));
  // Both history buttons start disabled; the browser's backwardAvailable and forwardAvailable
  // signals switch them from then on.
  m_cmdBack->setEnabled(false);
  m_cmdForward = new QPushButton(QStringLiteral("&Forward"), this);
  m_cmdForward->setObjectName(QStringLiteral("cmdForward"));
  m_cmdForward->setToolTip(QStringLiteral("Forward again (Alt+Right)"));
  m_cmdForward->setEnabled(false);

  auto* findLabel = new QLabel(QStringLiteral("F&ind:"), this);
  m_txtFind = new QLineEdit(this);
  m_txtFind->setObjectName(QStringLiteral("txtFind"));
  m_txtFind->setClearButtonEnabled(true);
  m_txtFind->setToolTip(QStringLiteral("Ctrl+F; Enter or F3 finds the next, Shift+F3 the one before"));
  findLabel->setBuddy(m_txtFind);
  m_cmdFindNext = new QPushButton(QStringLiteral("Find &Next"), this);
  m_cmdFindNext->setObjectName(QStringLiteral("cmdFindNext"));
  m_lblFindResult = new QLabel(this);
  m_lblFindResult->setObjectName(QStringLiteral("lblFindResult"));
  m_cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  m_cmdClose->setObjectName(QStringLiteral("cmdCloseHelp"));

  for (QPushButton* button : {m_cmdBack, m_cmdForward, m_cmdFindNext, m_cmdClose}) button->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  top->addWidget(m_cmdBack);
  top->addWidget(m_cmdForward);
  top->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(findLabel);
  bottom->addWidget(m_txtFind, 2);
  bottom->addWidget(m_cmdFindNext);
  bottom->addWidget(m_lblFindResult, 3);
  bottom->addWidget(m_cmdClose);
  auto* root = new QVBoxLayout(this);
  root->addLayout(top);
  root->addWidget(m_txtHelp, 1);
  root->addLayout(bottom);

  // Tab starts in the text, goes through the find controls and Close, and reaches the history
  // buttons at the top last.
  setTabOrder(m_txtHelp, m_txtFind);
  setTabOrder(m_txtFind, m_cmdFindNext);
  setTabOrder(m_cmdFindNext, m_cmdClose);
  setTabOrder(m_cmdClose, m_cmdBack);
  setTabOrder(m_cmdBack, m_cmdForward);
}

void frmHelp::ConnectWidgets() {
  connect(m_cmdBack, &QPushButton::clicked, m_txtHelp, &QTextBrowser::backward);
  connect(m_cmdForward, &QPushButton::clicked, m_txtHelp, &QTextBrowser::forward);
  connect(m_txtHelp, &QTextBrowser::backwardAvailable, m_cmdBack, &QPushButton::setEnabled);
  connect(m_txtHelp, &QTextBrowser::forwardAvailable, m_cmdForward, &QPushButton::setEnabled);
  // Links, Back and Forward all change the source, so the title follows them. setHtml() does not,
  // which is why ShowMissing updates the title itself.
  connect(m_txtHelp, &QTextBrowser::sourceChanged, this, &frmHelp::UpdateTitle);
  connect(m_txtFind, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  // A result refers to the text that was searched for, so it goes as soon as that text changes.
  connect(m_txtFind, &QLineEdit::textChanged, m_lblFindResult, &QLabel::clear);
  // clicked() carries a bool that a direct connection would pass on as `backward`; the lambda
  // drops it.
  connect(m_cmdFindNext, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);

  // Each shortcut belongs to the window and works whichever of its widgets has the focus.
  auto keys = [this](QKeySequence key, auto action) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  // The buttons' keys press them at once, wherever the focus is (a button's own shortcut would
  // take the focus from the find field and press only after its animation).
  keys(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { m_cmdBack->click(); });
  // click() does nothing on a disabled button, so the key needs no test of the history.
  keys(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { m_cmdForward->click(); });
  keys(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { FocusFind(); });
  keys(QKeySequence(Qt::Key_F3), [this] { FindNext(); });
  keys(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindNext(true); });
  keys(QKeySequence(Qt::Key_Escape), [this] { close(); });
}

// `owner` must not be null. The opener is used only when the window is built; for a window that
// exists already the new one is dropped and the first stays in force.
frmHelp* frmHelp::ShowHelp(QWidget* owner, const QString& path, OutsideOpener openOutside, const QString& anchor) {
  auto* help = owner->findChild<frmHelp*>(QString(), Qt::FindDirectChildrenOnly);
  if (help == nullptr) help = new frmHelp(owner, std::move(openOutside));
  // Asked for from a modal window, the help is modal too: otherwise that window would block it.
  QWidget* modal = QApplication::activeModalWidget();
  // With no modal window open the help is modeless, so the main window can be used beside it.
  const Qt::WindowModality wanted = modal != nullptr && modal != help ? Qt::ApplicationModal : Qt::NonModal;
  if (help->windowModality() != wanted) {
    help->hide();  // the modality of a shown window cannot change
    help->setWindowModality(wanted);
  }
  help->ShowDocument(path, anchor);
  help->show();
  // show() does nothing for a window that is already visible, perhaps behind others; these two
  // calls bring it forward and give it the keyboard.
  help->raise();
  help->activateWindow();
  return help;
}

void frmHelp::ShowDocument(const QString& path, const QString& anchor) {
  const QFileInfo file(path);
  // The absolute path is what gets compared with m_path, so a relative path and its full form
  // count as the same document.
  const QString absolute = file.absoluteFilePath();
  if (!anchor.isEmpty()) m_lblFindResult->clear();  // a new start: no word on an earlier find
  if (!file.isFile() || !file.isReadable()) {
    ShowMissing(absolute);
    return;
  }
  QUrl address = QUrl::fromLocalFile(absolute);
  if (!anchor.isEmpty()) address.setFragment(anchor);
  // The same document again: the page the reader is on stays, unless a section is asked for.
  if (absolute != m_path || m_missing) {
    m_path = absolute;
    m_missing = false;
    m_txtHelp->setSource(address);
    // Back must not lead to the document or the message shown before this one.
    m_txtHelp->clearHistory();
    UpdateTitle();
  } else if (!anchor.isEmpty()) {
    // `address` names the document asked for, so this also returns from another page of the help;
    // the history is kept and Back leads to where the reader was.
    m_txtHelp->setSource(address);
  }
  qCInfo(lcHelp).noquote() << "Help document shown:" << absolute;
}

// Keeps the path together with m_missing: asking for the same path again then tries the file anew,
// and a palette change does not reload a page that was not read from a file. The path is escaped
// because a folder name with "&" or "<" would otherwise be read as markup.
void frmHelp::ShowMissing(const QString& path) {
  m_path = path;
  m_missing = true;
  m_txtHelp->setHtml(QStringLiteral("<html><head><title>Help not found</title></head><body>"
                                    "<h2>The help document was not found.</h2>"
                                    "<p>The program looked for it here:</p><p><code>%1</code></p>"
                                    "<p>It is installed with the program, in its HELP folder.</p>"
                                    "</body></html>")
                         .arg(path.toHtmlEscaped()));
  m_txtHelp->clearHistory();
  UpdateTitle();
  qCInfo(lcHelp).noquote() << "Help document not found:" << path;
}

void frmHelp::UpdateTitle() {
  const QString title = m_txtHelp->documentTitle();
  setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
}

void frmHelp::FocusFind() {
  m_txtFind->setFocus(Qt::ShortcutFocusReason);
  // With the old text selected, typing replaces it.
  m_txtFind->selectAll();
}

bool frmHelp::FindNext(bool backward) {
  const QString text = m_txtFind->text();
  if (text.isEmpty()) {
    m_lblFindResult->setText(QStringLiteral("Type the text to find."));
    FocusFind();
    return false;
  }
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  // find() starts at the cursor and selects what it finds, so the next call goes on from there.
  if (m_txtHelp->find(text, flags)) {
    m_lblFindResult->clear();
    return true;
  }
  // Round the end of the page: once more from the other end.
  const QTextCursor before = m_txtHelp->textCursor();
  QTextCursor from = before;
  // Moving the cursor also drops its selection. Example: with the cursor on the last of two
  // matches, the forward search fails, the cursor goes to the start and the second search selects
  // the first match. A single match is found again in the same place.
  from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
  m_txtHelp->setTextCursor(from);
  if (m_txtHelp->find(text, flags)) {
    m_lblFindResult->setText(backward ? QStringLiteral("Went on from the end of the page.")
                                      : QStringLiteral("Went on from the top of the page."));
    return true;
  }
  // Puts back the reader's cursor and selection, which the second search had moved to one end of
  // the page.
  m_txtHelp->setTextCursor(before);
  m_lblFindResult->setText(QStringLiteral("\"%1\" was not found in the help.").arg(text));
  return false;
}

void frmHelp::ApplyPaletteStyle() {
  const QString sheet = PaletteStyleSheet(palette());
  // The same colours give the same sheet, so a palette event that changes none of them does not
  // read the page again.
  if (m_txtHelp->document()->defaultStyleSheet() == sheet) return;
  m_txtHelp->document()->setDefaultStyleSheet(sheet);
  // The style sheet takes effect when the page is read again.
  if (!m_path.isEmpty() && !m_missing) m_txtHelp->reload();
}

void frmHelp::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) ApplyPaletteStyle();
}

void frmHelp::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first showing centres the window; later ones leave it where the user put it.
  if (m_placed) return;
  m_placed = true;
  CentreOverOwner(this);
}

}  // namespace vt2
