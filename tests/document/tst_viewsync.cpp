// SPDX-License-Identifier: MIT
// Every change that moves the results reaches both windows of the document: the map and the
// Hydrographs window, whichever of them the command came from.
#include "desktopfixture.h"

#include "dialogs/timesdlg.h"
#include "dialogs/wellfunctionsdlg.h"
#include "document/hydrographview.h"
#include "framework/commandids.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace sorvan::test {
namespace {

class ViewSync : public DesktopTest {
protected:
    CQuorlinDoc* openExample(const char* name)
    {
        auto* doc = static_cast<CQuorlinDoc*>(
            m_template->OpenDocumentFile(QStringLiteral(SORVAN_EXAMPLES_DIR "/") + QString::fromLatin1(name)));
        if (doc) {
            sizeView(view(doc));
            paint(view(doc));
        }
        return doc;
    }

    static CHydrographView* hydrographs(CDocument* doc)
    {
        for (CView* v : doc->views())
            if (auto* h = qobject_cast<CHydrographView*>(v))
                return h;
        return nullptr;
    }

    // As the menus route it while the Hydrographs window is active: that view, then the document.
    static bool fromHydrographs(CHydrographView* h, int id)
    {
        CCmdUI ui(id);
        if (!h->OnCmdMsg(id, &ui) && !h->GetDocument()->OnCmdMsg(id, &ui))
            return false;
        if (!ui.enabled())
            return false;
        if (!h->OnCmdMsg(id, nullptr))
            h->GetDocument()->OnCmdMsg(id, nullptr);
        return true;
    }
};

ModalDriver::Step chooseDocumented()
{
    return [](QWidget* w) {
        auto* dialog = qobject_cast<CWellFunctionsDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->documentedButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
}

// leaky-exact from either window: the functions switched, the map computes again, its
// labels go, and the Hydrographs window's curve ends at the map's new value.
TEST_F(ViewSync, WellFunctionsReachTheHydrographsWindowAndDropTheLabels)
{
    for (const bool fromMap : {true, false}) {
        SCOPED_TRACE(fromMap ? "from the map" : "from the Hydrographs window");
        CQuorlinDoc* doc = openExample("leaky-exact.svp");
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(projectData().resultsValid, 1);
        const float exact = projectData().monitorDrawdown[1];
        command(view(doc), cmd::Hydrographs);
        CHydrographView* h = hydrographs(doc);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->plot().curves.at(0).values.back(), exact);
        const QImage before = h->viewport()->grab().toImage();
        // A label clicked on the map holds the exact value at its point.
        ProjectData& data = projectData();
        data.labelCount = 1;
        data.labelX[1] = data.wellX[1] + 50;
        data.labelY[1] = data.wellY[1];

        ModalDriver driver;
        driver.then("well functions", chooseDocumented());
        if (fromMap)
            command(view(doc), cmd::WellFunctions);
        else
            ASSERT_TRUE(fromHydrographs(h, cmd::WellFunctions)) << "disabled in the Hydrographs window";
        ASSERT_TRUE(driver.finished());
        EXPECT_EQ(projectExtensions().wellFunctions.set, WellFunctionSet::documented);
        EXPECT_EQ(data.labelCount, 0);
        paint(view(doc));
        ASSERT_EQ(data.resultsValid, 1);
        const float documented = data.monitorDrawdown[1];
        // The README: the documented approximation is several per cent off on this grid.
        EXPECT_GT(std::abs(documented - exact), 0.01f);
        EXPECT_EQ(h->plot().curves.at(0).values.back(), documented);
        EXPECT_NE(h->viewport()->grab().toImage(), before);
        for (CView* v : QList<CView*>(doc->views()))
            delete frameOf(v);
        QApplication::processEvents();
    }
}

// Commands that change the results (a new transmissivity) or only the curves (the output
// times) reach the Hydrographs window; a change of how the map is drawn keeps its curves.
TEST_F(ViewSync, ParametersAndTimesReachTheHydrographsWindow)
{
    CQuorlinDoc* doc = openExample("step-test.svp");
    ASSERT_NE(doc, nullptr);
    command(view(doc), cmd::Hydrographs);
    CHydrographView* h = hydrographs(doc);
    ASSERT_NE(h, nullptr);
    const std::vector<float> first = h->plot().curves.at(0).values;
    ASSERT_EQ(first.back(), projectData().monitorDrawdown[1]);

    ModalDriver aquifer;
    aquifer.then("aquifer", typeThenClick({{CConDlg::kTransmissivity, QStringLiteral("20000")}}, CConDlg::kContinue));
    ASSERT_TRUE(fromHydrographs(h, cmd::AquiferProperties));
    ASSERT_TRUE(aquifer.finished()) << aquifer.seen().join(", ").toStdString();
    paint(view(doc));
    ASSERT_EQ(projectData().resultsValid, 1);
    ASSERT_NE(projectData().monitorDrawdown[1], first.back());
    EXPECT_EQ(h->plot().curves.at(0).values.back(), projectData().monitorDrawdown[1]);

    ModalDriver times;
    times.then("times", [](QWidget* w) {
        auto* dialog = qobject_cast<CTimesDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->field()->setText(QStringLiteral("1, 10, 100"));
        dialog->accept();
    });
    ASSERT_TRUE(fromHydrographs(h, cmd::HydrographTimes));
    ASSERT_TRUE(times.finished());
    EXPECT_EQ(h->plot().times, (std::vector<float>{1, 10, 100}));
    // Times change no map value: the map's results stay.
    EXPECT_EQ(projectData().resultsValid, 1);
}

}  // namespace
}  // namespace sorvan::test
