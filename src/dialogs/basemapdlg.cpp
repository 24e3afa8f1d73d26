// SPDX-License-Identifier: MIT
// Builds the base map dialog with Qt layouts: the file, its opacity and a preview of the picture as the map shows it.
#include "dialogs/basemapdlg.h"

#include "dialogs/dialogbuilder.h"
#include "export/basemapraster.h"
#include "framework/dialogs.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace sorvan {

namespace {

// Lets the user pick a picture file and an opacity, shows the result, and writes both into the
// caller's BaseMap only when OK succeeds. Browsing, finished typing, emptying the field and moving
// the slider all lead to refresh(), which reads the picture again and leaves the outcome in
// m_problem. accept() runs refresh() once more and uses m_problem to decide whether the dialog may
// close, so the check on OK and the message on screen come from the same code.
constexpr int kPreviewSide = 240;

}  // namespace

// Keeps a reference to baseMap, so the caller's object must outlive the dialog. The signals are
// connected after the fields get their first values, so filling them triggers nothing and the one
// refresh() at the end draws the first preview.
CBaseMapDlg::CBaseMapDlg(BaseMap& baseMap, BaseMapPlace place, QWidget* parent)
    : QDialog(parent), m_baseMap(baseMap), m_place(std::move(place))
{
    setWindowTitle(QStringLiteral("Base map"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));

    m_file = new QLineEdit(QString::fromStdString(baseMap.file), this);
    m_file->setObjectName(QStringLiteral("file"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    auto* clear = new QPushButton(QStringLiteral("&None"), this);
    clear->setObjectName(QStringLiteral("none"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    fileRow->addWidget(clear);

    m_opacity = new QSlider(Qt::Horizontal, this);
    m_opacity->setObjectName(QStringLiteral("opacity"));
    m_opacity->setRange(0, 100);
    // The slider holds whole percents while the model holds a fraction. Rounding picks the nearest
    // percent: 0.256 gives 25.6 and so 26, where a plain cast would give 25.
    m_opacity->setValue(int(std::lround(baseMap.opacity * 100)));
    m_opacityText = new QLabel(this);
    auto* opacityRow = new QHBoxLayout;
    opacityRow->addWidget(m_opacity, 1);
    opacityRow->addWidget(m_opacityText);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(kPreviewSide, kPreviewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::Box);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);

    auto* form = new QFormLayout;
    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    fileLabel->setBuddy(m_file);
    form->addRow(fileLabel, fileRow);
    auto* opacityLabel = new QLabel(QStringLiteral("&Opacity:"), this);
    opacityLabel->setBuddy(m_opacity);
    form->addRow(opacityLabel, opacityRow);
    form->addRow(QString(), new QLabel(QStringLiteral("A GeoTIFF, or a PNG or JPEG with a world file, placed by\n"
                                                      "its georeference in the project's coordinates."),
                                       this));
    form->addRow(QStringLiteral("Preview:"), m_preview);
    form->addRow(QString(), m_message);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK reaches the override below with its check of the file.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &CBaseMapDlg::browse);
    connect(clear, &QPushButton::clicked, this, [this] { m_file->clear(); });
    // Fires on Enter or when the field loses the focus, so half-typed names are not looked up at
    // each key.
    connect(m_file, &QLineEdit::editingFinished, this, &CBaseMapDlg::refresh);
    // Emptying the field takes effect at once. The None button depends on this, because clearing
    // the text from code does not emit editingFinished.
    connect(m_file, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            refresh();
    });
    connect(m_opacity, &QSlider::valueChanged, this, &CBaseMapDlg::refresh);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    refresh();
}

void CBaseMapDlg::browse()
{
    FileDialogOptions options;
    options.open = true;
    options.caption = QStringLiteral("Base map");
    const QString current = m_file->text();
    // Opens at the current picture, resolved against the project's folder when its name is
    // relative, or in that folder when the field is empty.
    options.initialPath = current.isEmpty() ? QString::fromStdString(m_place.folder)
                                            : QString::fromStdString(baseMapPath(current.toStdString(), m_place.folder));
    options.filters = {QStringLiteral("Pictures (*.tif *.tiff *.png *.jpg *.jpeg)"), QStringLiteral("All Files (*)")};
    const std::optional<QString> chosen = promptFileName(this, options);
    if (!chosen)
        return;
    const std::string absolute = QFileInfo(*chosen).absoluteFilePath().toStdString();
    // Kept relative to the project's folder where it can be, so the two move together.
    m_file->setText(QString::fromStdString(m_place.folder.empty() ? absolute
                                                                  : rebaseBaseMapFile(absolute, "/", m_place.folder)));
    // Needed here because setText emits no editingFinished, and the textChanged handler above
    // ignores text that is not empty.
    refresh();
}

// Clears the old problem and preview before anything else, so that neither early return leaves a
// stale picture or a stale error behind.
void CBaseMapDlg::refresh()
{
    m_opacityText->setText(QStringLiteral("%1 %").arg(m_opacity->value()));
    m_problem.clear();
    m_preview->clear();
    const std::string file = m_file->text().trimmed().toStdString();
    if (file.empty()) {
        m_message->setText(QStringLiteral("No base map."));
        return;
    }
    BaseMapPicture picture;
    // An empty result means success. Otherwise it is the rest of a sentence that begins "The base
    // map file".
    const std::string problem = readBaseMapPicture(baseMapPath(file, m_place.folder), m_place.crs,
                                                   float(m_opacity->value()) / 100, m_place.x0, m_place.y0, m_place.x1,
                                                   m_place.y1, picture);
    if (!problem.empty()) {
        m_problem = QStringLiteral("The base map file %1").arg(QString::fromStdString(problem));
        m_message->setText(m_problem);
        return;
    }
    QImage image(picture.image.width, picture.image.height, QImage::Format_RGB888);
    // Copied row by row because QImage pads each line to a multiple of four bytes: a picture 5
    // pixels wide has 15 bytes of colour in a 16-byte line.
    for (int y = 0; y < picture.image.height; ++y)
        std::memcpy(image.scanLine(y), picture.image.pixel(0, y), std::size_t(picture.image.width) * 3);
    // Two pixels less than the label, so 238, which leaves one on each side for the label's frame.
    m_preview->setPixmap(QPixmap::fromImage(image.scaled(kPreviewSide - 2, kPreviewSide - 2, Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation)));
    m_message->setText(QStringLiteral("The region as the map shows it."));
}

// Reads the file afresh, as it may have changed since the last preview. On a problem the dialog
// stays open and the caller's base map is untouched; an empty name passes and is stored together
// with the opacity.
void CBaseMapDlg::accept()
{
    refresh();
    const std::string file = m_file->text().trimmed().toStdString();
    if (!file.empty() && !m_problem.isEmpty()) {
        AfxMessageBox(this, m_problem, QMessageBox::Warning);
        m_file->setFocus();
        return;
    }
    m_baseMap.file = file;
    m_baseMap.opacity = float(m_opacity->value()) / 100;
    QDialog::accept();
}

}  // namespace sorvan
