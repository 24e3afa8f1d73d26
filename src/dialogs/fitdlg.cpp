// SPDX-License-Identifier: MIT
// The fit dialog: its fields read strictly, the fit run with the progress window, the table shown.
#include "dialogs/fitdlg.h"

#include "core/numbertext.h"
#include "dialogs/dialogbuilder.h"
#include "dialogs/progressdlg.h"
#include "framework/dialogs.h"
#include "hydraulics/fitparameters.h"
#include "model/units.h"
#include "report/fitreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <ctime>

namespace sorvan {

namespace {

// Lets the user choose free parameters, starting values, a time range and series, runs a fit with
// them and shows the result as text. The constructor fills the widgets from m_user. On Fit,
// runFit() has request() read those widgets back into a FitRequest, passes it to fitAquifer() and
// keeps the outcome in m_result and latestFit(). Table rows carry no key of their own: the
// constructor and request() both call rowsOf() and match by row index, so both must see the same
// solution. Apply opens up only after a converged fit.
enum Column { kName, kStart, kUnit };

// The pointers refer to the entries of fitParameters() itself, so those must outlive the returned
// rows. The order of fitParameters() is kept, which makes row r mean the same parameter on each
// call with the same solution.
std::vector<const FitParameter*> rowsOf(const Solution* solution)
{
    std::vector<const FitParameter*> rows;
    for (const FitParameter& p : fitParameters())
        if (p.belongsTo(solution))
            rows.push_back(&p);
    return rows;
}

} // namespace

std::string fitResultText(const FitResult& fit)
{
    std::string text = fitTableText(fit);
    // With a single parameter the matrix would hold only that parameter against itself, so it is
    // left out.
    if (fit.parameters.size() > 1) {
        text += "\nCorrelation\n";
        for (std::size_t i = 0; i < fit.parameters.size(); ++i) {
            text += formatText("%-16s", fit.parameters[i].name.c_str());
            // Both forms are 8 characters wide, which keeps the columns aligned: 0.5 gives three
            // blanks and "0.500", a missing value seven blanks and a dash. The correlation needs
            // one row for each parameter.
            for (const auto& value : fit.correlation[i])
                text += value ? formatText(" %7.3f", *value) : std::string("       -");
            text += "\n";
        }
    }
    return text;
}

CFitDlg::CFitDlg(const ProjectData& data, const ProjectExtensions& extensions, QWidget* parent)
    : QDialog(parent), m_data(data), m_extensions(extensions), m_user(data)
{
    // Must come before the widgets are filled, since the starting values and unit symbols below
    // are taken from m_user.
    useUserUnits(m_user);
    setWindowTitle(QStringLiteral("Fit to observations"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));
    auto* layout = new QVBoxLayout(this);

    const Solution* solution = solutionFor(m_user, m_extensions);
    const std::vector<const FitParameter*> rows = rowsOf(solution);
    const AquiferParameters start = AquiferParameters::of(m_user, extensions);
    m_table = new QTableWidget(int(rows.size()), 3, this);
    m_table->setObjectName(QStringLiteral("parameterTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Free"), QStringLiteral("Starting value"), QStringLiteral("Unit")});
    m_table->verticalHeader()->hide();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto* name = new QTableWidgetItem(QString::fromLatin1(rows[r]->name));
        // Without the editable flag the name can be ticked but not retyped. The starting value
        // keeps the default flags and so stays editable.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A transmissivity derived from the conductivity starts fixed: its pair stands for it.
        const bool free = !solution->transmissivityFromConductivity
            || rows[r]->field != &AquiferParameters::transmissivity;
        name->setCheckState(free ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(int(r), kName, name);
        m_table->setItem(int(r), kStart,
                         new QTableWidgetItem(QString::fromStdString(shortestFloatText(start.*(rows[r]->field)))));
        auto* unit = new QTableWidgetItem(QString::fromStdString(fitUnitSymbol(m_user, rows[r]->unit)));
        unit->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(int(r), kUnit, unit);
    }
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table);

    auto* form = new QFormLayout;
    m_residuals = new QComboBox(this);
    m_residuals->setObjectName(QStringLiteral("residualsBox"));
    // request() goes by position here: index 1 is logarithmic, anything else linear.
    m_residuals->addItems({QStringLiteral("linear (observed - computed)"), QStringLiteral("logarithmic")});
    form->addRow(QStringLiteral("&Residuals:"), m_residuals);
    const QString unit = QString::fromLatin1(timeUnitSymbol(m_user));
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("fromEdit"));
    m_from->setPlaceholderText(QStringLiteral("the first"));
    form->addRow(QStringLiteral("Observations &from [%1]:").arg(unit), m_from);
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("toEdit"));
    m_to->setPlaceholderText(QStringLiteral("the last"));
    form->addRow(QStringLiteral("Observations &to [%1]:").arg(unit), m_to);
    m_series = new QListWidget(this);
    m_series->setObjectName(QStringLiteral("seriesList"));
    const std::vector<std::string> sites = observationSiteNames(m_user, extensions);
    for (const ObservationSeries& s : extensions.observations) {
        // A series whose name matches none of the observation sites is not offered, so it can't
        // enter the fit.
        if (std::find(sites.begin(), sites.end(), s.name) == sites.end())
            continue;
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 (%2 points)").arg(QString::fromStdString(s.name)).arg(s.points.size()), m_series);
        // The visible text also holds the point count, as in "A (12 points)", so the bare name is
        // stored apart for request() to read.
        item->setData(Qt::UserRole, QString::fromStdString(s.name));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_series->setMaximumHeight(m_series->fontMetrics().height() * 6);
    form->addRow(QStringLiteral("&Series:"), m_series);
    layout->addLayout(form);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("resultText"));
    m_text->setReadOnly(true);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setMinimumWidth(m_text->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 80);
    layout->addWidget(m_text);

    auto* buttons = new QDialogButtonBox(this);
    // The action role emits neither accepted nor rejected, so a click runs the fit and leaves the
    // dialog open.
    m_fit = buttons->addButton(QStringLiteral("&Fit"), QDialogButtonBox::ActionRole);
    m_apply = buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::AcceptRole);
    m_apply->setEnabled(false);
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(m_fit, &QPushButton::clicked, this, &CFitDlg::runFit);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFitDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFitDlg::reject);
}

// Checks the fields in turn and stops at the first bad one, so the user gets one message at a time
// and nullopt comes back.
std::optional<FitRequest> CFitDlg::request()
{
    const auto refuse = [this](const QString& message, QWidget* field) {
        AfxMessageBox(this, message, QMessageBox::Warning);
        field->setFocus();
        return std::nullopt;
    };
    FitRequest request;
    // Starts from the project's values, so a parameter without a table row keeps its own.
    AquiferParameters start = AquiferParameters::of(m_user, m_extensions);
    const std::vector<const FitParameter*> rows = rowsOf(solutionFor(m_user, m_extensions));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        float value = 0;
        const QString text = m_table->item(int(r), kStart)->text().trimmed();
        // Written as !(value > 0) rather than value <= 0 so that a NaN is refused too.
        if (!readStrictFloat(text.toStdString(), value) || !(value > 0))
            return refuse(QStringLiteral("The starting value of %1 must be a number greater than 0.")
                              .arg(QString::fromLatin1(rows[r]->name)),
                          m_table);
        start.*(rows[r]->field) = value;
        keepTransmissivityInStep(start, solutionFor(m_user, m_extensions), *rows[r]);
        // An unticked parameter is still read and checked above, because its value goes into the
        // start; it is just not listed as free.
        if (m_table->item(int(r), kName)->checkState() == Qt::Checked)
            request.parameters.push_back(rows[r]->name);
    }
    if (request.parameters.empty())
        return refuse(QStringLiteral("Choose at least one free parameter."), m_table);
    request.start = start;
    request.residuals = m_residuals->currentIndex() == 1 ? FitResiduals::log : FitResiduals::linear;
    for (QLineEdit* field : {m_from, m_to}) {
        const QString text = field->text().trimmed();
        // An empty field leaves the bound at the FitRequest default.
        if (text.isEmpty())
            continue;
        float value = 0;
        if (!readStrictFloat(text.toStdString(), value) || value < 0)
            return refuse(QStringLiteral("Observations %1: please enter a time not below 0.")
                              .arg(field == m_from ? QStringLiteral("from") : QStringLiteral("to")),
                          field);
        (field == m_from ? request.from : request.to) = value;
    }
    // Equal bounds pass: from 10 to 10 is accepted, from 10 to 5 is refused.
    if (request.from > request.to)
        return refuse(QStringLiteral("Observations to: the time must not be before the from time."), m_to);
    for (int n = 0; n < m_series->count(); ++n)
        if (m_series->item(n)->checkState() == Qt::Checked)
            request.series.push_back(m_series->item(n)->data(Qt::UserRole).toString().toStdString());
    if (request.series.empty())
        return refuse(QStringLiteral("Choose at least one series."), m_series);
    return request;
}

// A refused request or a failed fit returns early, leaving the shown text, m_result and the state
// of Apply as the last successful run set them.
void CFitDlg::runFit()
{
    std::optional<FitRequest> fitRequest = request();
    if (!fitRequest)
        return;
    CProgressDlg progress(this);
    progress.progressStarted(std::int32_t(std::time(nullptr)));
    FitResult fit = fitAquifer(m_data, m_extensions, *fitRequest);
    // Comes before the problem check, so progress is ended on both outcomes and before a message
    // box can open.
    progress.progressFinished();
    if (!fit.problem.empty()) {
        QString text = QString::fromStdString(fit.problem);
        // Indexing the first character relies on the check above that the problem is not empty.
        text[0] = text[0].toUpper();
        AfxMessageBox(this, text + QLatin1Char('.'), QMessageBox::Warning);
        return;
    }
    m_text->setPlainText(QString::fromStdString(fitResultText(fit)));
    // A fit that did not converge is still shown and stored, but it also disables an Apply that an
    // earlier run had enabled.
    m_apply->setEnabled(fit.converged);
    // The copy has to precede the move below, which leaves fit without dependable contents.
    latestFit() = fit;
    m_result = std::move(fit);
}

}  // namespace sorvan
