// SPDX-License-Identifier: MIT
// The fit dialog driven as a user drives it, on the Theis test of tests/data/fit/theis.csv
// (T = 1000 ft2/day, S = 1e-4 by scipy's exp1; tools/fit-references.py).
#include "dialogs/fitdlg.h"
#include "model/observationcsv.h"
#include "support/modaldriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace sorvan {
namespace {

// Fits aquifer parameters to known drawdown data and checks that the true values come back. The
// setup places one pumping well and two observation wells, reads the observations against those
// site names, and only then builds the dialog, which takes both the project and its observations.
// Tests change the parameter table, series list or time window, click Fit, and look at the
// optional result, which stays empty when the input is refused.
class FitDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(initProjectData(data));
        // Both starting values are off the truth, transmissivity 400 against 1000 and storativity
        // 1e-3 against 1e-4, so a fit that merely returned its start would fail.
        data.transmissivity = 400;
        data.storativity = 1e-3f;
        data.wellCount = 3;
        data.wellName[0] = "PW", data.wellX[0] = 500, data.wellY[0] = 500, data.wellRate[0] = 500;
        data.wellName[1] = "OW-1", data.wellX[1] = 600, data.wellY[1] = 500, data.wellRate[1] = 0;
        data.wellName[2] = "OW-2", data.wellX[2] = 500, data.wellY[2] = 800, data.wellRate[2] = 0;
        extensions.wellFunctions.set = WellFunctionSet::exact;
        // The reader returns an empty string on success, so a failure prints its message here. The
        // wells must already be set, because the site names are taken from them.
        ASSERT_EQ(readObservationCsvFile(std::string(SORVAN_TEST_DATA_DIR) + "/fit/theis.csv", data,
                                         observationSiteNames(data, extensions), extensions.observations),
                  "");
        dialog = std::make_unique<CFitDlg>(data, extensions);
        dialog->show();
    }

    ProjectData data;
    ProjectExtensions extensions;
    std::unique_ptr<CFitDlg> dialog;
    test::ModalWatcher unexpected;
};

TEST_F(FitDlgTest, FitsShowsTheTableAndOffersApply)
{
    // Theis rows: transmissivity and storativity, free, at the project's values.
    QTableWidget* table = dialog->parameterTable();
    // A hard stop, because item() returns null for a cell outside the table and the lines below
    // dereference it.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), "transmissivity");
    EXPECT_EQ(table->item(0, 1)->text(), "400");
    EXPECT_EQ(table->item(0, 2)->text(), "ft2/day");
    EXPECT_EQ(dialog->seriesList()->count(), 2);
    EXPECT_FALSE(dialog->applyButton()->isEnabled());

    // OW-2 left out and the window closed at 100 min: fewer observations, same truth.
    dialog->seriesList()->item(1)->setCheckState(Qt::Unchecked);
    dialog->toField()->setText("100");
    test::click(dialog->fitButton());
    // This result() is the dialog's own optional fit, not the QDialog code of the same name; that
    // one is reached through the cast further down.
    ASSERT_TRUE(dialog->result());
    const FitResult& fit = *dialog->result();
    EXPECT_EQ(fit.series.size(), 1u);
    // The last one inside the window is k = 22, at about 87.3 min; k = 23 falls at about 107 min.
    // Counting from 0 gives 23.
    EXPECT_EQ(fit.observations, 23); // OW-1 of theis.csv is at 10^(3k/34) min: k = 0 .. 22 up to 100
    // Dividing by the truth makes the tolerance relative: transmissivity must land between 999.8
    // and 1000.2.
    EXPECT_NEAR(fit.parameters[0].value / 1000, 1, 2e-4);
    EXPECT_NEAR(fit.parameters[1].value / 1e-4, 1, 2e-4);
    EXPECT_TRUE(dialog->applyButton()->isEnabled());
    const QString text = dialog->resultText()->toPlainText();
    EXPECT_TRUE(text.contains("transmissivity")) << text.toStdString();
    EXPECT_TRUE(text.contains("Correlation")) << text.toStdString();
    // The fit is already available here, before Apply is clicked.
    EXPECT_TRUE(latestFit().has_value());
    test::click(dialog->applyButton());
    EXPECT_EQ(static_cast<QDialog*>(dialog.get())->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FitDlgTest, RefusedFieldsAreNamedAndNothingRuns)
{
    // The edits look up the dialog member when they run, so they act on the one the loop has just
    // made.
    struct Case {
        std::function<void()> edit;
        QString message;
    } cases[] = {
        {[&] { dialog->parameterTable()->item(1, 1)->setText("abc"); }, "storativity"},
        {[&] { dialog->parameterTable()->item(0, 0)->setCheckState(Qt::Unchecked);
               // Both boxes must be cleared, as one parameter left checked would still be free to
               // fit.
               dialog->parameterTable()->item(1, 0)->setCheckState(Qt::Unchecked); }, "free parameter"},
        {[&] { dialog->fromField()->setText("-3"); }, "Observations from"},
        {[&] { dialog->fromField()->setText("50"); dialog->toField()->setText("5"); }, "Observations to"},
        {[&] { for (int n = 0; n < 2; ++n) dialog->seriesList()->item(n)->setCheckState(Qt::Unchecked); }, "series"},
        {[&] { dialog->fromField()->setText("5000"); }, "No observation matches"},
    };
    for (const Case& c : cases) {
        dialog = std::make_unique<CFitDlg>(data, extensions);
        dialog->show();
        c.edit();
        // Armed before the click, since the message appears while the click is being handled.
        auto message = test::acceptNextMessage(dialog.get());
        test::click(dialog->fitButton());
        EXPECT_TRUE(message->shown) << c.message.toStdString();
        EXPECT_TRUE(message->text.contains(c.message)) << message->text.toStdString();
        EXPECT_FALSE(dialog->result().has_value());
    }
}

} // namespace
} // namespace sorvan
