// SPDX-License-Identifier: MIT
// Our small document/view layer: documents, views, child frames and the document template.
#ifndef SORVAN_FRAMEWORK_DOCUMENT_H
#define SORVAN_FRAMEWORK_DOCUMENT_H

#include "framework/cmdtarget.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QMdiSubWindow>
#include <QObject>
#include <QString>

#include <functional>

namespace sorvan {

class CDocTemplate;
class CView;
class CMDIChildWnd;

// A document: title, the framework's path name and modified flag, and its views.
class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    explicit CDocument(QObject* parent = nullptr);
    ~CDocument() override;

    const QString& GetTitle() const { return m_title; }
    virtual void SetTitle(const QString& title);
    // Titles the document with a file's name; the whole path is the title's tool tip.
    void SetTitleFromPath(const QString& path);
    const QString& titleToolTip() const { return m_titleToolTip; }
    const QString& GetPathName() const { return m_pathName; }
    // Binds the framework's path, titles the document with the file's name and, unless
    // told otherwise, puts the path at the top of the recent-file list.
    void SetPathName(const QString& path, bool addToRecentFiles = true);
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const QList<CView*>& views() const { return m_views; }
    // Every view but sender is told what changed (a hint the document defines; 0: anything)
    // and repaints later.
    void UpdateAllViews(CView* sender = nullptr, int hint = 0);

    CDocTemplate* GetDocTemplate() const { return m_template; }
    void setDocTemplate(CDocTemplate* docTemplate) { m_template = docTemplate; }

    // The framework's new-document step: DeleteContents, no path, not modified.
    virtual bool OnNewDocument();
    // Read or write the document at path; a failure shows its own message and returns false.
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    virtual void DeleteContents() {}

    // The framework's own document command: File Close (57602) asks SaveModified, then
    // closes the document's frames. Subclasses that route commands should end with this.
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    // Before the document closes: when modified, asks "Save changes to %1?" with Yes, No
    // and Cancel. Yes saves through DoSave; returns false when the user cancels or the
    // save fails, so the document stays open.
    virtual bool SaveModified();
    // The framework's save: to path, or after its own Save As dialog when path is empty.
    bool DoSave(const QString& path);
    // Closes every frame of the document; the document is deleted with its last view.
    void OnCloseDocument();

signals:
    void titleChanged(const QString& title);

private:
    QString m_title;
    QString m_titleToolTip;
    QString m_pathName;
    bool m_modified = false;
    QList<CView*> m_views;
    CDocTemplate* m_template = nullptr;
};

// A scrolling view of a document. Its command handlers come first in the routing.
class CView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
public:
    explicit CView(CDocument* document, QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_document; }
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0); }
    // The framework's default: repaint the whole view, whatever the hint.
    virtual void OnUpdate(CView* sender, int hint);
    // The title of the view's frame for the document's title; the document's title itself
    // unless a second kind of window on the same document must be told apart.
    virtual QString frameTitle(const QString& documentTitle) const { return documentTitle; }
    // The scrollable size in device units; scroll bars appear when the client is smaller.
    void SetScrollSizes(int width, int height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollBars();
    CDocument* m_document;
    int m_scrollWidth = 0;
    int m_scrollHeight = 0;
};

// The plain child frame around one view. Closing the last frame of a modified document
// asks to save it first.
class CMDIChildWnd : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CMDIChildWnd(CView* view, QWidget* parent = nullptr);
    CView* view() const { return m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Over the title bar, the document's whole path.
    bool event(QEvent* event) override;

private:
    void updateTitle(const QString& title);
    CView* m_view;
};

// Where the template puts its frames: the main frame's document area.
class CFrameHost {
public:
    virtual ~CFrameHost() = default;
    virtual void addChildFrame(CMDIChildWnd* frame) = 0;
    // Owner of the framework's dialogs and messages.
    virtual QWidget* hostWidget() = 0;
};

// The one document template: how to make a document and its view, and the file type.
class CDocTemplate {
public:
    using DocumentFactory = std::function<CDocument*()>;
    using ViewFactory = std::function<CView*(CDocument*)>;

    // resource: "\nDocName\nFileNewName\nFilterName\n.ext\nTypeId\nTypeName".
    CDocTemplate(const QString& resource, DocumentFactory makeDocument, ViewFactory makeView);
    ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    void setFrameHost(CFrameHost* host) { m_host = host; }
    CFrameHost* frameHost() const { return m_host; }

    // Empty path: a new document (OnNewDocument); otherwise the framework's open path.
    // Returns the document, or nullptr when it could not be created or read.
    CDocument* OpenDocumentFile(const QString& path);
    const QList<CDocument*>& documents() const { return m_documents; }
    void removeDocument(CDocument* document);

    QString docName() const { return m_docName; }
    // "Sorvan Files (*.svp)" and ".svp".
    QString filterName() const { return m_filterName; }
    QString filterExtension() const { return m_filterExt; }
    // The framework's file-dialog filters: the template's type, then all files.
    QStringList fileFilters() const;

    // Asks to save each modified document; false when the user cancels.
    bool SaveAllModified();
    void CloseAllDocuments();

private:
    QString m_docName;
    QString m_filterName;
    QString m_filterExt;
    DocumentFactory m_makeDocument;
    ViewFactory m_makeView;
    CFrameHost* m_host = nullptr;
    QList<CDocument*> m_documents;
    int m_untitledCount = 0;
};

}  // namespace sorvan

#endif
