// SPDX-License-Identifier: MIT
// The dewatering design dialog: its three tables, the checks, Solve and Apply.
#include "dialogs/designdlg.h"

#include "core/numbertext.h"
#include "core/plaintext.h"
#include "dialogs/dialogbuilder.h"
#include "dialogs/tablerows.h"
#include "framework/dialogs.h"
#include "model/extensionkey.h"
#include "model/freename.h"
#include "model/schedules.h"
#include "model/units.h"
#include "report/designreport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace sorvan {

namespace {

// Edits a dewatering design in three tables, solves it on request and hands it back through
// design(). The constructor copies the project data and the extensions and fills the tables from
// those copies, so the caller's objects never change. From then on the cells hold the working
// state: solve() and accept() each rebuild a design through readTables(), which stops at the first
// faulty cell. solve() tries that design without keeping it, while accept() stores it and closes
// the dialog. apply() chains the two and sets m_applied for the caller.
QString numberText(float value)
{
    return QString::fromStdString(shortestFloatText(value));
}

// A cell that was never given an item reads as empty text. Trimming here means blanks around a
// name or number never reach the checks in readTables().
QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// The parent owns the button; the row only places it.
QPushButton* button(QWidget* parent, QHBoxLayout* row, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}

} // namespace

CDesignDlg::CDesignDlg(const ProjectData& data, const ProjectExtensions& extensions, QWidget* parent)
    : QDialog(parent), m_data(data), m_extensions(extensions)
{
    // Must come before any unit symbol or value is taken from m_data, so that headings and numbers
    // agree. It converts the dialog's own copy, not the caller's project.
    useUserUnits(m_data);
    setWindowTitle(QStringLiteral("Dewatering design"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));
    auto* layout = new QVBoxLayout(this);
    const QString length = QString::fromLatin1(lengthUnitSymbol(m_data));
    const QString rate = QString::fromLatin1(rateUnitSymbol(m_data));

    auto* controls = new QGroupBox(QStringLiteral("Control points: the drawdown must reach the minimum"), this);
    auto* controlLayout = new QVBoxLayout(controls);
    m_controls = pointTable(QStringLiteral("controlTable"), QStringLiteral("Minimum drawdown [%1]").arg(length));
    controlLayout->addWidget(m_controls);
    auto* controlButtons = new QHBoxLayout;
    QPushButton* addControl = button(this, controlButtons, QStringLiteral("Add control point"), QStringLiteral("addControl"));
    QPushButton* deleteControl =
        button(this, controlButtons, QStringLiteral("Delete control point"), QStringLiteral("deleteControl"));
    controlButtons->addStretch();
    controlLayout->addLayout(controlButtons);
    layout->addWidget(controls);

    auto* limits = new QGroupBox(QStringLiteral("Limit points: the drawdown must stay within the maximum"), this);
    auto* limitLayout = new QVBoxLayout(limits);
    m_limits = pointTable(QStringLiteral("limitTable"), QStringLiteral("Maximum drawdown [%1]").arg(length));
    limitLayout->addWidget(m_limits);
    auto* limitButtons = new QHBoxLayout;
    QPushButton* addLimit = button(this, limitButtons, QStringLiteral("Add limit point"), QStringLiteral("addLimit"));
    QPushButton* deleteLimit = button(this, limitButtons, QStringLiteral("Delete limit point"), QStringLiteral("deleteLimit"));
    m_monitoring = new QComboBox(this);
    m_monitoring->setObjectName(QStringLiteral("monitoringWell"));
    limitButtons->addWidget(m_monitoring);
    QPushButton* addMonitoring =
        button(this, limitButtons, QStringLiteral("Add monitoring well as limit"), QStringLiteral("addMonitoring"));
    limitButtons->addStretch();
    limitLayout->addLayout(limitButtons);
    layout->addWidget(limits);

    auto* wells = new QGroupBox(QStringLiteral("Wells: the design chooses the rates of the checked ones"), this);
    auto* wellLayout = new QVBoxLayout(wells);
    m_wells = new QTableWidget(0, 4, this);
    m_wells->setObjectName(QStringLiteral("wellTable"));
    m_wells->setHorizontalHeaderLabels({ QStringLiteral("Well"), QStringLiteral("Rate [%1]").arg(rate),
                                         QStringLiteral("Chosen"), QStringLiteral("Maximum rate [%1]").arg(rate) });
    m_wells->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The clamp keeps the loop inside the well arrays even if the stored count is negative or
    // above kMaxWells.
    const int count = std::clamp(m_data.wellCount, 0, kMaxWells);
    for (int k = 0; k < count; ++k) {
        const std::size_t w = std::size_t(k);
        // Row k always stands for well k. readTables() uses the row number as the well's index, so
        // this table must not be sorted or lose rows.
        m_wells->insertRow(k);
        auto* name = new QTableWidgetItem(QString::fromStdString(latin1ToUtf8(withoutPadding(m_data.wellName[w]))));
        // Name and rate are shown for reference only and are never read back.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_wells->setItem(k, WellNameColumn, name);
        auto* listRate = new QTableWidgetItem(numberText(m_data.wellRate[w]));
        listRate->setFlags(listRate->flags() & ~Qt::ItemIsEditable);
        m_wells->setItem(k, RateColumn, listRate);
        const DesignWell* chosen = m_extensions.design.chosen(k);
        auto* check = new QTableWidgetItem;
        // Leaves out the editable flag, so the cell offers a check box and no text field.
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        check->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        // A scheduled well pumps by its steps; the design chooses one rate from the start.
        if (scheduleOfWell(m_extensions.schedules, k) && !chosen) {
            check->setFlags(Qt::ItemIsSelectable);
            check->setToolTip(QStringLiteral("This well pumps by its schedule."));
        }
        m_wells->setItem(k, ChosenColumn, check);
        // Blank for an unchosen well, which is no fault: readTables() looks at this cell only when
        // the box is checked.
        m_wells->setItem(k, MaxRateColumn, new QTableWidgetItem(chosen ? numberText(chosen->maxRate) : QString()));
        // Offers wells that neither pump above the threshold nor follow a schedule. The well index
        // travels as item data because positions in the list differ from it: if only wells 1 and 3
        // qualify, entries 0 and 1 carry 1 and 3.
        if (std::fabs(m_data.wellRate[w]) <= kPumpingRateThreshold && !scheduleOfWell(m_extensions.schedules, k))
            m_monitoring->addItem(name->text(), k);
    }
    m_wells->setMinimumHeight(140);
    wellLayout->addWidget(m_wells);
    layout->addWidget(wells);

    m_result = new QPlainTextEdit(this);
    m_result->setObjectName(QStringLiteral("designResult"));
    m_result->setReadOnly(true);
    m_result->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), font().pointSize()));
    m_result->setMinimumHeight(160);
    layout->addWidget(m_result);

    auto* actions = new QHBoxLayout;
    QPushButton* solveButton = button(this, actions, QStringLiteral("&Solve"), QStringLiteral("solve"));
    QPushButton* applyButton = button(this, actions, QStringLiteral("&Apply"), QStringLiteral("apply"));
    applyButton->setToolTip(QStringLiteral("Solve, write the rates into the wells and compute the map"));
    actions->addStretch();
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    actions->addWidget(box);
    layout->addLayout(actions);
    // Calls the override below through the virtual function, so OK also checks the tables before
    // closing.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(solveButton, &QPushButton::clicked, this, [this] { solve(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });

    for (const DesignPoint& point : m_extensions.design.controlPoints)
        addPointRow(m_controls, point);
    for (const DesignPoint& point : m_extensions.design.limitPoints)
        addPointRow(m_limits, point);
    // Taken once, when the dialog opens: with a last stored control point of 3.5, each added row
    // starts at 3.5, whatever is typed in the table meanwhile. A design without control points
    // starts them at 1.
    const float lastMinimum = m_extensions.design.controlPoints.empty() ? 1.0f : m_extensions.design.controlPoints.back().drawdown;
    connect(addControl, &QPushButton::clicked, this, [this, lastMinimum] {
        // The name is made from those in the table now, including rows added or renamed since
        // opening. The position is a placeholder, so the cursor goes to the X cell next.
        addPointRow(m_controls, { freeName("C", columnTexts(m_controls, NameColumn)), 0, 0, lastMinimum });
        m_controls->setCurrentCell(m_controls->rowCount() - 1, XColumn);
    });
    connect(addLimit, &QPushButton::clicked, this, [this] {
        addPointRow(m_limits, { freeName("L", columnTexts(m_limits, NameColumn)), 0, 0, 1.0f });
        m_limits->setCurrentCell(m_limits->rowCount() - 1, XColumn);
    });
    connect(addMonitoring, &QPushButton::clicked, this, [this] {
        // An empty combo box has no current entry and reports -1.
        if (m_monitoring->currentIndex() < 0)
            return;
        const std::size_t k = std::size_t(m_monitoring->currentData().toInt());
        // Copies the well's name and position into an ordinary limit row with no further link to
        // the well. Adding the same well twice is possible here, but readTables() then refuses the
        // repeated name.
        addPointRow(m_limits, { m_monitoring->currentText().toStdString(), m_data.wellX[k], m_data.wellY[k], 1.0f });
        // The position is already known, so the cursor goes straight to the maximum drawdown.
        m_limits->setCurrentCell(m_limits->rowCount() - 1, BoundColumn);
    });
    connect(deleteControl, &QPushButton::clicked, this, [this] { deleteSelectedRows(m_controls); });
    connect(deleteLimit, &QPushButton::clicked, this, [this] { deleteSelectedRows(m_limits); });
    // Set once, since the list of wells does not change while the dialog is open.
    addMonitoring->setEnabled(m_monitoring->count() > 0);
    m_monitoring->setEnabled(m_monitoring->count() > 0);
}

// Serves both point tables, which differ only in the heading of the last column. The headings must
// stay in the order of the Column enum, which addPointRow() and readTables() use to address the
// cells.
QTableWidget* CDesignDlg::pointTable(const QString& objectName, const QString& bound)
{
    const QString length = QString::fromLatin1(lengthUnitSymbol(m_data));
    auto* table = new QTableWidget(0, 4, this);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(
        { QStringLiteral("Name"), QStringLiteral("X [%1]").arg(length), QStringLiteral("Y [%1]").arg(length), bound });
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setMinimumSize(520, 120);
    return table;
}

// Always appends at the end. The add buttons rely on this when they move the cursor to the last
// row.
void CDesignDlg::addPointRow(QTableWidget* table, const DesignPoint& point)
{
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, NameColumn, new QTableWidgetItem(QString::fromStdString(point.name)));
    table->setItem(row, XColumn, new QTableWidgetItem(numberText(point.x)));
    table->setItem(row, YColumn, new QTableWidgetItem(numberText(point.y)));
    table->setItem(row, BoundColumn, new QTableWidgetItem(numberText(point.drawdown)));
}

// Fills design from the cells and returns false at the first fault, after refuseCell() has been
// given the cell and the message. On failure design is left partly filled, so callers pass a local
// one and drop it.
bool CDesignDlg::readTables(DewateringDesign& design)
{
    // Starting from the stored design carries over whatever it holds besides the three lists,
    // which are then rebuilt from the tables.
    design = m_extensions.design;
    design.controlPoints.clear();
    design.limitPoints.clear();
    design.wells.clear();
    // Describes both point tables so that one loop applies the same checks to each. The points
    // pointer also tells further down which rule the bound follows.
    const struct {
        QTableWidget* table;
        const char* what;
        const char* bound;
        std::vector<DesignPoint>* points;
    } tables[] = { { m_controls, "Control points", "minimum drawdown", &design.controlPoints },
                   { m_limits, "Limit points", "maximum drawdown", &design.limitPoints } };
    for (const auto& t : tables) {
        if (t.table->rowCount() > kMaxDesignPoints) {
            // Rows count from 0, so the row numbered kMaxDesignPoints is the first one too many.
            refuseCell(this, t.table, kMaxDesignPoints, NameColumn,
                       QStringLiteral("%1: a design holds at most %2.").arg(QLatin1String(t.what)).arg(kMaxDesignPoints));
            return false;
        }
        // Created anew for each table, so a control point and a limit point may share a name. The
        // comparison is exact: "C1" and "c1" are two names.
        std::set<std::string> names;
        for (int row = 0; row < t.table->rowCount(); ++row) {
            // Returns false in every case, so that a check can report its fault and leave
            // readTables() in one statement.
            const auto refuse = [&](int column, const QString& message) {
                refuseCell(this, t.table, row, column, QStringLiteral("%1, %2").arg(QLatin1String(t.what), message));
                return false;
            };
            DesignPoint point;
            point.name = cellText(t.table, row, NameColumn).toStdString();
            if (const std::string problem = nameProblem(point.name, kMaxPointNameLength); !problem.empty())
                return refuse(NameColumn, QStringLiteral("name: ") + QString::fromStdString(problem) + QStringLiteral("."));
            if (!names.insert(point.name).second)
                return refuse(NameColumn, QStringLiteral("name: another point has this name."));
            if (!readStrictFloat(cellText(t.table, row, XColumn).toStdString(), point.x))
                return refuse(XColumn, QStringLiteral("X: Please enter a number."));
            if (!readStrictFloat(cellText(t.table, row, YColumn).toStdString(), point.y))
                return refuse(YColumn, QStringLiteral("Y: Please enter a number."));
            if (!readStrictFloat(cellText(t.table, row, BoundColumn).toStdString(), point.drawdown))
                return refuse(BoundColumn, QStringLiteral("%1: Please enter a number.").arg(QLatin1String(t.bound)));
            const bool control = t.points == &design.controlPoints;
            // A control point needs a drawdown above 0, while a limit of exactly 0 is accepted;
            // -0.5 is refused in both tables. Writing the tests as negated comparisons also
            // refuses a NaN, for which every ordering comparison is false.
            if (control ? !(point.drawdown > 0) : !(point.drawdown >= 0))
                return refuse(BoundColumn, QStringLiteral("%1: must be %2 0.").arg(QLatin1String(t.bound),
                                                                                  control ? "greater than" : "at least"));
            t.points->push_back(std::move(point));
        }
    }
    for (int row = 0; row < m_wells->rowCount(); ++row) {
        // The constructor gives every row an item in this column, so there is no null check.
        if (m_wells->item(row, ChosenColumn)->checkState() != Qt::Checked)
            continue;
        DesignWell well;
        well.well = row;
        // The maximum of an unchecked well is not read, so text left there neither blocks the
        // design nor is kept.
        if (!readStrictFloat(cellText(m_wells, row, MaxRateColumn).toStdString(), well.maxRate)) {
            refuseCell(this, m_wells, row, MaxRateColumn, QStringLiteral("Wells, maximum rate: Please enter a number."));
            return false;
        }
        if (!(well.maxRate > 0)) {
            refuseCell(this, m_wells, row, MaxRateColumn, QStringLiteral("Wells, maximum rate: must be greater than 0."));
            return false;
        }
        design.wells.push_back(well);
    }
    return true;
}

// Works on a copy of the extensions, so a trial solve leaves design() as it was and Cancel needs
// nothing undone. True means only that the solver accepted the task; whether the targets can be
// met is in m_solution.feasible, which apply() tests itself.
bool CDesignDlg::solve()
{
    DewateringDesign design;
    if (!readTables(design))
        return false;
    ProjectExtensions extensions = m_extensions;
    extensions.design = design;
    m_solution = solveDesign(m_data, extensions);
    // Shown before the problem is tested, so the text on screen belongs to the latest attempt even
    // when the design is refused.
    m_result->setPlainText(QString::fromStdString(designSolutionText(m_solution, lengthUnitSymbol(m_data))));
    if (!m_solution.problem.empty()) {
        AfxMessageBox(this, QString::fromStdString(m_solution.problem), QMessageBox::Warning);
        return false;
    }
    return true;
}

// Closes the dialog only if the solver accepts the design and finds it feasible. The rates are not
// written here: the caller sees applied() and takes them from solution().
void CDesignDlg::apply()
{
    if (!solve())
        return;
    if (!m_solution.feasible) {
        AfxMessageBox(this, QStringLiteral("The rates are not applied: %1.").arg(QString::fromStdString(m_solution.reason)),
                      QMessageBox::Warning);
        return;
    }
    // Set before accept(), which takes it back if the tables are refused.
    m_applied = true;
    accept();
}

// Reads the tables again rather than reusing what solve() read, because OK may be pressed without
// solving or after further edits. On a fault the dialog stays open, the stored design is unchanged
// and m_applied is cleared, so a later OK is not mistaken for Apply.
void CDesignDlg::accept()
{
    DewateringDesign design;
    if (!readTables(design)) {
        m_applied = false;
        return;
    }
    m_extensions.design = std::move(design);
    QDialog::accept();
}

} // namespace sorvan
