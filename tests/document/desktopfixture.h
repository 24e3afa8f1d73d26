// SPDX-License-Identifier: MIT
// A document window in a small MDI host, fresh for every desktop test.
#ifndef SORVAN_TESTS_VIEW_DESKTOP_DESKTOPFIXTURE_H
#define SORVAN_TESTS_VIEW_DESKTOP_DESKTOPFIXTURE_H

#include "framework/commandids.h"
#include "framework/document.h"
#include "framework/statusbar.h"
#include "document/cquorlindoc.h"
#include "dialogs/condlg.h"
#include "dialogs/flowdlg.h"
#include "dialogs/welldlg.h"
#include "export/emfcanvas.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"
#include "support/modaldriver.h"
#include "document/cquorlinview.h"
#include "document/hydrographview.h"
#include "render/hydrographplot.h"
#include "render/viewlayout.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sorvan::test {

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
    QMainWindow& window() { return m_window; }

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
        projectExtensions() = ProjectExtensions{};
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

    // An example project (a file of examples/) opened as File, Open does, its map sized
    // and drawn once; null when it was not opened.
    CQuorlinDoc* openExample(const char* name)
    {
        auto* doc = static_cast<CQuorlinDoc*>(
            m_template->OpenDocumentFile(QStringLiteral(SORVAN_EXAMPLES_DIR "/") + QLatin1String(name)));
        if (doc) {
            sizeView(view(doc));
            paint(view(doc));
        }
        return doc;
    }

    // The root mean square of the plot's residuals (0 without observations).
    static double residualRms(const HydrographPlot& plot)
    {
        double sum = 0;
        std::size_t n = 0;
        for (const HydrographObservations& o : plot.observations)
            for (float r : o.residuals)
                sum += double(r) * r, ++n;
        return n ? std::sqrt(sum / double(n)) : 0;
    }

    // The document's Hydrographs window, null while none is open.
    static CHydrographView* hydrographView(CDocument* doc)
    {
        for (CView* v : doc->views())
            if (auto* h = qobject_cast<CHydrographView*>(v))
                return h;
        return nullptr;
    }

    // The Hydrographs window as the map's menu command opens it; null when none opened.
    static CHydrographView* openHydrographs(CDocument* doc)
    {
        command(view(doc), cmd::Hydrographs);
        return hydrographView(doc);
    }

    static CQuorlinView* view(CDocument* doc)
    {
        return doc && !doc->views().isEmpty() ? static_cast<CQuorlinView*>(doc->views().first()) : nullptr;
    }

    // The initial project (region 1000 x 1000, one pumping well at (500, 500)) on a 10 x 10
    // grid through New, not yet computed; null when New made no document.
    CQuorlinView* newProject()
    {
        ModalDriver driver;
        driver.then("general",
                  typeThenClick({{CFlowDlg::kNx, QStringLiteral("10")}, {CFlowDlg::kNy, QStringLiteral("10")}},
                      CFlowDlg::kContinue))
            .then("aquifer", click(CConDlg::kContinue))
            .then("wells", click(CWellDlg::kContinue));
        CQuorlinDoc* doc = newDocument(driver);
        return doc ? view(doc) : nullptr;
    }

    // The same project computed and drawn in the 1200 x 1000 client area, where logical
    // units are pixels: the plot is 315..1015 by 220..920, 0.7 pixels a foot.
    CQuorlinView* drawnView()
    {
        CQuorlinView* v = newProject();
        if (v)
            paint(v);
        return v;
    }

    // The client area exactly 1200 x 1000, so a logical unit is one pixel.
    static void sizeView(CQuorlinView* v)
    {
        QWidget* frame = v->parentWidget() ? v->parentWidget() : v;
        for (int tries = 0; tries < 3 && v->viewport()->size() != QSize(1200, 1000); ++tries)
            frame->resize(frame->size() + (QSize(1200, 1000) - v->viewport()->size()));
    }

    // The view drawn into a metafile of the 1200 x 1000 client area; empty, with error set,
    // when it failed.
    static std::vector<std::uint8_t> metafile(CQuorlinView* v, std::string& error)
    {
        EmfCanvas emf(1200, 1000, kDefaultReferenceDevice, EmfDescription{"Sorvan", "map"}, std::nullopt);
        v->OnDraw(emf);
        return emf.finish(error);
    }

    // Paints the view as the screen would, returning what it shows.
    static QImage paint(CQuorlinView* v)
    {
        return v->viewport()->grab().toImage();
    }

    // The mouse moved to a pixel of the client area, as the status readout follows it.
    static void moveTo(CQuorlinView* v, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), v->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &move);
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

}  // namespace sorvan::test

#endif
