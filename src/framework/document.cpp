// SPDX-License-Identifier: MIT
// Our small document/view layer: documents, views, child frames and the document template.
#include "framework/document.h"

#include "framework/commandids.h"
#include "framework/dialogs.h"
#include "framework/recentfilelist.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

namespace sorvan {

CDocument::CDocument(QObject* parent) : QObject(parent) {}

CDocument::~CDocument()
{
    // Leaves the template's list, so documents() holds no pointer to a deleted document. If the
    // template went first, its destructor has already cleared m_template.
    if (m_template)
        m_template->removeDocument(this);
}

void CDocument::SetTitle(const QString& title)
{
    m_title = title;
    emit titleChanged(title);
}

void CDocument::SetTitleFromPath(const QString& path)
{
    // Set before SetTitle, so whoever reacts to titleChanged finds the matching path. For
    // /data/site.svp the title is "site.svp" and the tool tip the full path.
    m_titleToolTip = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    SetTitle(QFileInfo(path).fileName());
}

void CDocument::SetPathName(const QString& path, bool addToRecentFiles)
{
    m_pathName = path;
    SetTitleFromPath(path);
    if (addToRecentFiles)
        AfxAddToRecentFileList(path);
}

bool CDocument::OnCmdMsg(int id, CCmdUI* ui)
{
    if (id != cmd::FileClose)
        return false;
    // An update request falls through and returns true with the state untouched, which leaves the
    // command enabled. A cancelled save returns true as well: the command was handled, the
    // document just stays open.
    if (!ui && SaveModified())
        OnCloseDocument();
    return true;
}

void CDocument::AddView(CView* view)
{
    // A view is listed once however often it is added. The count matters: closeEvent asks to save
    // at one view, and the document goes when none are left.
    if (!m_views.contains(view))
        m_views.append(view);
}

void CDocument::RemoveView(CView* view)
{
    m_views.removeAll(view);
}

void CDocument::UpdateAllViews(CView* sender, int hint)
{
    // A view may open or close another while it updates.
    for (CView* view : QList<CView*>(m_views))
        if (view != sender && m_views.contains(view))
            view->OnUpdate(sender, hint);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    m_modified = false;
    return true;
}

// The base class can neither read nor write, so both steps report failure until a subclass
// overrides them.
bool CDocument::OnOpenDocument(const QString&)
{
    return false;
}

bool CDocument::OnSaveDocument(const QString&)
{
    return false;
}

// True means the caller may go on and close. Answering No also returns true, but leaves the
// modified flag set.
bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    QWidget* owner = m_template && m_template->frameHost() ? m_template->frameHost()->hostWidget() : nullptr;
    QString name = m_pathName.isEmpty() ? m_title : QFileInfo(m_pathName).fileName();
    auto answer = AfxMessageBox(owner, QStringLiteral("Save changes to %1?").arg(name), QMessageBox::Warning,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::No)
        return true;
    // An untitled document has an empty path, so DoSave shows Save As; cancelling that dialog also
    // returns false and keeps the document open.
    return DoSave(m_pathName);
}

bool CDocument::DoSave(const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        FileDialogOptions options;
        options.open = false;
        options.caption = QStringLiteral("Save As");
        QString ext = m_template ? m_template->filterExtension() : QString();
        // The extension is added only to a title without a dot: "Site1" with ".svp" suggests
        // "Site1.svp", while "plan.v2" is offered as it is.
        options.initialPath = m_title + (m_title.contains(QLatin1Char('.')) ? QString() : ext);
        if (m_template) {
            options.filters = m_template->fileFilters();
            options.defaultSuffix = ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
        }
        QWidget* owner = m_template && m_template->frameHost() ? m_template->frameHost()->hostWidget() : nullptr;
        auto chosen = promptFileName(owner, options);
        if (!chosen)
            return false;
        target = *chosen;
    }
    // The path and the modified flag change only after a successful write, so a failed Save As
    // keeps the old path and the unsaved state.
    if (!OnSaveDocument(target))
        return false;
    SetPathName(target);
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // Frames delete their views, and the last view deletes the document.
    const QList<CView*> views = m_views;
    for (CView* view : views) {
        // Climbs from the view to the nearest frame, since the view need not be its direct child.
        // deleteLater does not go through closeEvent, so the user is not asked to save a second
        // time, and a command running in the view can finish first.
        for (QWidget* w = view->parentWidget(); w; w = w->parentWidget()) {
            if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
                frame->deleteLater();
                break;
            }
        }
    }
}

CView::CView(CDocument* document, QWidget* parent) : QAbstractScrollArea(parent), m_document(document)
{
    if (m_document)
        m_document->AddView(this);
}

// A view uses its document here, so the document has to outlive its views. deleteLater keeps it
// valid until control is back in the event loop.
CView::~CView()
{
    if (m_document) {
        m_document->RemoveView(this);
        if (m_document->views().isEmpty())
            m_document->deleteLater();
    }
}

void CView::OnUpdate(CView*, int)
{
    viewport()->update();
}

void CView::SetScrollSizes(int width, int height)
{
    m_scrollWidth = width;
    m_scrollHeight = height;
    updateScrollBars();
}

void CView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CView::updateScrollBars()
{
    QSize client = viewport()->size();
    // The range is what does not fit: a width of 1000 in a client of 600 scrolls from 0 to 400. A
    // larger client would give a negative end, so it is held at 0.
    horizontalScrollBar()->setRange(0, std::max(0, m_scrollWidth - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setRange(0, std::max(0, m_scrollHeight - client.height()));
    verticalScrollBar()->setPageStep(client.height());
}

CMDIChildWnd::CMDIChildWnd(CView* view, QWidget* parent) : QMdiSubWindow(parent), m_view(view)
{
    // Closing then destroys the frame and its child view, and the view's destructor in turn
    // releases the document. Without it a closed frame would only be hidden and the document would
    // stay alive.
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    if (CDocument* doc = view->GetDocument()) {
        updateTitle(doc->GetTitle());
        connect(doc, &CDocument::titleChanged, this, &CMDIChildWnd::updateTitle);
    }
}

void CMDIChildWnd::updateTitle(const QString& title)
{
    setWindowTitle(m_view ? m_view->frameTitle(title) : title);
}

bool CMDIChildWnd::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const CDocument* doc = m_view ? m_view->GetDocument() : nullptr;
        const auto* help = static_cast<QHelpEvent*>(event);
        // The mouse position and the contents' geometry are both in the frame's coordinates.
        // Outside the contents is the title bar or border, where the path is shown; a document
        // without a path falls through to the default handling.
        const bool overContents = widget() && widget()->geometry().contains(help->pos());
        if (doc && !overContents && !doc->titleToolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), doc->titleToolTip(), this);
            return true;
        }
    }
    return QMdiSubWindow::event(event);
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    CDocument* doc = m_view ? m_view->GetDocument() : nullptr;
    // Only the last view asks. With two windows on a document, closing one loses nothing, so it
    // closes without a question.
    if (doc && doc->views().size() == 1 && !doc->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

CDocTemplate::CDocTemplate(const QString& resource, DocumentFactory makeDocument, ViewFactory makeView)
    : m_makeDocument(std::move(makeDocument)), m_makeView(std::move(makeView))
{
    // The string starts with a newline, so part 0 is empty, the document name is part 1, the
    // filter name part 3 and the extension part 4. value() yields an empty string for a part that
    // is absent.
    const QStringList parts = resource.split(QLatin1Char('\n'));
    m_docName = parts.value(1);
    m_filterName = parts.value(3);
    m_filterExt = parts.value(4);
}

CDocTemplate::~CDocTemplate()
{
    for (CDocument* doc : m_documents)
        doc->setDocTemplate(nullptr);
}

QStringList CDocTemplate::fileFilters() const
{
    QStringList filters;
    if (!m_filterName.isEmpty())
        filters << m_filterName;
    filters << QStringLiteral("All Files (*)");
    return filters;
}

void CDocTemplate::removeDocument(CDocument* document)
{
    // A document that outlives its place here (deleted later) must not reach back.
    if (document && document->GetDocTemplate() == this)
        document->setDocTemplate(nullptr);
    m_documents.removeAll(document);
}

// Document, view and frame are built before any content is read, so an update sent while loading
// already finds its view. The document joins the list first, which lets it reach the template and
// its dialog owner during loading.
CDocument* CDocTemplate::OpenDocumentFile(const QString& path)
{
    CDocument* doc = m_makeDocument();
    doc->setDocTemplate(this);
    m_documents.append(doc);
    CView* view = m_makeView(doc);
    auto* frame = new CMDIChildWnd(view);
    QPointer<CMDIChildWnd> guard(frame);

    bool ok;
    if (path.isEmpty()) {
        // The number grows with each new document and is not reused, even after a failure: the
        // document name is followed by 1, then 2.
        doc->SetTitle(m_docName + QString::number(++m_untitledCount));
        ok = doc->OnNewDocument();
    } else {
        ok = doc->OnOpenDocument(path);
        if (ok) {
            doc->SetPathName(path);
            doc->SetModifiedFlag(false);
        }
    }
    // The frame can be destroyed while loading, for instance if a message box there lets events
    // run. Its view is gone with it and the document may be too, so neither is touched.
    if (!guard)
        return nullptr;
    if (!ok) {
        // The frame takes the view with it, and the view the document (later); the
        // document is no longer the template's from now on.
        removeDocument(doc);
        delete frame;
        return nullptr;
    }
    if (m_host)
        m_host->addChildFrame(frame);
    frame->show();
    // Comes last, when the content is loaded and the frame is in its host, so the view's first
    // update sees the final state.
    view->OnInitialUpdate();
    return doc;
}

bool CDocTemplate::SaveAllModified()
{
    // Works on a copy, because the list can change while a question is open. It stops at the first
    // cancelled or failed save; documents saved before that stay saved.
    const QList<CDocument*> docs = m_documents;
    for (CDocument* doc : docs)
        if (!doc->SaveModified())
            return false;
    return true;
}

// Asks nothing, so unsaved changes are lost unless SaveAllModified has returned true first. The
// frames are deleted later, so the documents are still listed when this returns.
void CDocTemplate::CloseAllDocuments()
{
    const QList<CDocument*> docs = m_documents;
    for (CDocument* doc : docs)
        doc->OnCloseDocument();
}

}  // namespace sorvan
