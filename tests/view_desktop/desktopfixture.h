// SPDX-License-Identifier: MIT
// A document window in a small MDI host, and a driver that answers modal dialogs in turn.
#ifndef SORVAN_TESTS_VIEW_DESKTOP_DESKTOPFIXTURE_H
#define SORVAN_TESTS_VIEW_DESKTOP_DESKTOPFIXTURE_H

#include "app/framework/document.h"
#include "app/framework/statusbar.h"
#include "model/cquorlindoc.h"
#include "model/projectdata.h"
#include "view/desktop/cquorlinview.h"
#include "view/viewlayout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

// Readable failure output for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace sorvan::testing {

// Answers each modal window as it appears, one step per window, in order. A step that
// leaves its window open (a message on top of it) is followed by the next step on the
// new window.
class ModalDriver {
public:
    using Step = std::function<void(QWidget*)>;

    // The newest driver answers alone; an older one in the same test falls silent.
    ModalDriver()
    {
        if (active())
            active()->m_timer.stop();
        active() = this;
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    ~ModalDriver()
    {
        if (active() == this)
            active() = nullptr;
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    ModalDriver& then(const QString& what, Step step)
    {
        m_steps.push_back({what, std::move(step)});
        return *this;
    }

    // Modal windows seen, by class and title or message text.
    const QStringList& seen() const { return m_seen; }
    bool finished() const { return m_steps.empty(); }
    // Steps not yet run (their descriptions).
    QStringList pending() const
    {
        QStringList out;
        for (const auto& s : m_steps)
            out << s.what;
        return out;
    }

private:
    struct Entry {
        QString what;
        Step step;
    };

    static ModalDriver*& active()
    {
        static ModalDriver* driver = nullptr;
        return driver;
    }

    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal == m_last) {
            // A window its step did not close: give up on it rather than hang.
            if (m_since.elapsed() > kStuckMs) {
                m_seen << QStringLiteral("stuck: ") + QString::fromLatin1(modal->metaObject()->className());
                closeModal(modal);
            }
            return;
        }
        m_last = modal;
        m_since.start();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            m_seen << QStringLiteral("message: ") + box->text();
        else
            m_seen << QString::fromLatin1(modal->metaObject()->className());
        if (m_steps.empty()) {
            // An unexpected window: close it so the test fails instead of hanging.
            closeModal(modal);
            return;
        }
        // Run the step after this poll returns: a step that opens a window of its own
        // (a message from the dialog) waits in that window's loop, where polling goes on.
        auto step = std::move(m_steps.front().step);
        m_steps.pop_front();
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, modal, [step, target] {
            if (target)
                step(target);
        });
    }

    static void closeModal(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    static constexpr int kStuckMs = 3000;
    std::deque<Entry> m_steps;
    QPointer<QWidget> m_last;
    QElapsedTimer m_since;
    QStringList m_seen;
    QTimer m_timer;
};

// Steps for the program's dialogs (controls are named "id<number>").
inline QAbstractButton* buttonOf(QWidget* dialog, int id)
{
    return dialog->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(id));
}

inline ModalDriver::Step click(int id)
{
    return [id](QWidget* dialog) {
        QAbstractButton* button = buttonOf(dialog, id);
        ASSERT_NE(button, nullptr) << "no button " << id;
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

inline ModalDriver::Step typeThenClick(std::vector<std::pair<int, QString>> fields, int id)
{
    return [fields, id](QWidget* dialog) {
        for (const auto& [field, text] : fields) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("id%1").arg(field));
            ASSERT_NE(edit, nullptr) << "no field " << field;
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        click(id)(dialog);
    };
}

inline ModalDriver::Step escape()
{
    return [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
}

// Answers a message box with one of its buttons.
inline ModalDriver::Step answer(QMessageBox::StandardButton which)
{
    return [which](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "expected a message box";
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    };
}

// Types a path into the file dialog's name field and clicks its Open or Save button.
inline ModalDriver::Step chooseFile(const QString& path)
{
    return [path](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog";
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // A file selected in the list would win over the typed name.
        for (auto* list : dialog->findChildren<QAbstractItemView*>())
            if (list->selectionModel())
                list->selectionModel()->clear();
        name->setFocus();
        name->setText(path);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QAbstractButton* accept = nullptr;
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                accept = b;
        ASSERT_NE(accept, nullptr);
        QTest::mouseClick(accept, Qt::LeftButton);
    };
}

inline ModalDriver::Step cancelFileDialog()
{
    return [](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog";
        dialog->reject();
    };
}

// The main window's stand-in: an MDI area and the status bar the view writes to.
class TestHost : public CFrameHost {
public:
    TestHost()
    {
        m_window.setCentralWidget(m_area = new QMdiArea);
        m_window.setStatusBar(m_statusBar = new CStatusBar);
        setGlobalStatusBar(m_statusBar);
        m_window.resize(1400, 1200);
        m_window.show();
    }
    ~TestHost() override { setGlobalStatusBar(nullptr); }
    void addChildFrame(CMDIChildWnd* frame) override { m_area->addSubWindow(frame); }
    QWidget* hostWidget() override { return &m_window; }
    CStatusBar* statusBar() const { return m_statusBar; }

private:
    QMainWindow m_window;
    QMdiArea* m_area = nullptr;
    CStatusBar* m_statusBar = nullptr;
};

// A fresh project, layout and working folder for every test, and the document template.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        projectData() = ProjectData{};
        ASSERT_TRUE(initProjectData(projectData()));
        viewLayout() = ViewLayout{};
        m_template = std::make_unique<CDocTemplate>(
            QStringLiteral("\nSorvan\nSorvan\nSorvan Files (*.svp)\n.svp\nSorvan.Document\nSorvan Document"),
            [] { return new CQuorlinDoc; }, [](CDocument* doc) { return new CQuorlinView(doc); });
        m_template->setFrameHost(&m_host);
        CQuorlinView::reportOpener() = [this](const QString& path) {
            m_openedReports << path;
            return true;
        };
    }

    void TearDown() override
    {
        for (CDocument* doc : QList<CDocument*>(m_template->documents()))
            for (CView* view : QList<CView*>(doc->views()))
                delete frameOf(view);
        QApplication::processEvents();
        m_template.reset();
        CQuorlinView::reportOpener() = nullptr;
        QDir::setCurrent(m_previousDir);
    }

    static QWidget* frameOf(CView* view)
    {
        for (QWidget* w = view; w; w = w->parentWidget())
            if (qobject_cast<CMDIChildWnd*>(w))
                return w;
        return view;
    }

    // Creates a document through the framework's New, answering its dialogs with driver.
    CQuorlinDoc* newDocument(ModalDriver& driver)
    {
        auto* doc = static_cast<CQuorlinDoc*>(m_template->OpenDocumentFile(QString()));
        EXPECT_TRUE(driver.finished()) << driver.pending().join(", ").toStdString();
        if (doc)
            sizeView(view(doc));
        return doc;
    }

    static CQuorlinView* view(CDocument* doc)
    {
        return doc && !doc->views().isEmpty() ? static_cast<CQuorlinView*>(doc->views().first()) : nullptr;
    }

    // The client area exactly 1200 x 1000, so a logical unit is one pixel.
    static void sizeView(CQuorlinView* v)
    {
        QWidget* frame = v->parentWidget() ? v->parentWidget() : v;
        for (int tries = 0; tries < 3 && v->viewport()->size() != QSize(1200, 1000); ++tries)
            frame->resize(frame->size() + (QSize(1200, 1000) - v->viewport()->size()));
    }

    // Paints the view as the screen would, returning what it shows.
    static QImage paint(CQuorlinView* v)
    {
        return v->viewport()->grab().toImage();
    }

    // Runs a command as the menus do; the view comes before its document.
    static void command(CQuorlinView* v, int id)
    {
        if (!v->OnCmdMsg(id, nullptr))
            v->GetDocument()->OnCmdMsg(id, nullptr);
    }

    static CCmdUI state(CQuorlinView* v, int id)
    {
        CCmdUI ui(id);
        if (!v->OnCmdMsg(id, &ui))
            v->GetDocument()->OnCmdMsg(id, &ui);
        return ui;
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_previousDir;
    TestHost m_host;
    std::unique_ptr<CDocTemplate> m_template;
    QStringList m_openedReports;
};

}  // namespace sorvan::testing

#endif
