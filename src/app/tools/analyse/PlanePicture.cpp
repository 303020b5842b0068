/*
 * Draws eigenvalues and Gershgorin discs in the complex plane and hands the drawing out as an
 * image or a file. Bounds picks the region of the plane to show, PlotOf the pixels it goes into,
 * and Draw maps one onto the other. The screen, the clipboard image, the PNG and the SVG all go
 * through Draw, so a change there reaches all four. The panel's check box switches the view
 * between fitting the points and fitting the discs.
 */
#include "app/tools/analyse/PlanePicture.h"

#include "app/bridge/FileDialog.h"
#include "app/bridge/MessageForms.h"
#include "app/platform/VectorPicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tessarin {

namespace {

// The plane's region that holds every point, and with Discs every disc too,
// with a margin, as square as the drawing area so circles stay round. Points
// alone that lie close together get a span of at least a tenth of their
// size (and at least 1), so that one eigenvalue is not a screen of its own.
QRectF Bounds(const TPlanePicture& P, const QSizeF& Area, bool Discs) {
    // This square from -1 to 1 is used only when no finite point or disc is taken; the first box
    // taken replaces it instead of being joined to it.
    double Left = -1, Right = 1, Bottom = -1, Top = 1;
    bool First = true;
    auto Take = [&](double X0, double X1, double Y0, double Y1) {
        // The sum is infinite or NaN as soon as one of the four is, so a single test leaves out
        // such a box before it can spoil the region.
        if (!std::isfinite(X0 + X1 + Y0 + Y1)) return;
        if (First) {
            Left = X0, Right = X1, Bottom = Y0, Top = Y1;
            First = false;
        }
        Left = std::min(Left, X0), Right = std::max(Right, X1);
        Bottom = std::min(Bottom, Y0), Top = std::max(Top, Y1);
    };
    for (const auto& Pt : P.Points)
        Take(Pt.Re, Pt.Re, Pt.Im, Pt.Im);
    // With no points to fit, the discs decide the region even when Discs is false.
    if (Discs || P.Points.empty())
        for (const auto& D : P.Discs)
            Take(D.Re - D.Radius, D.Re + D.Radius, D.Im - D.Radius, D.Im + D.Radius);
    const double Cx = (Left + Right) / 2, Cy = (Bottom + Top) / 2;
    // A lone eigenvalue at 50 has Cx = 50 and no width, so Least is 5 and the view spans 5 units,
    // or 5.75 with the margin, around it.
    const double Least = std::max({1.0, 0.1 * std::fabs(Cx), 0.1 * std::fabs(Cy), 1e-9});
    double Width = std::max(Right - Left, Least), Height = std::max(Top - Bottom, Least);
    const double Aspect = Area.width() / std::max(1.0, Area.height());
    // Only the side that is too short grows, so nothing taken above is cut off. A region 2 wide
    // and 1 high in an area of aspect 3 becomes 3 wide; one 4 wide and 1 high at aspect 2 becomes
    // 2 high.
    if (Width / Height < Aspect)
        Width = Height * Aspect;
    else
        Height = Width / Aspect;
    Width *= 1.15, Height *= 1.15;
    // The rectangle's top() is the smallest imaginary part and its bottom() the largest, the
    // reverse of the picture on screen. Draw relies on this.
    return {Cx - Width / 2, Cy - Height / 2, Width, Height};
}

// Shared by Draw and DrawLegend, so that the legend's symbols match the picture.
const QColor DiscColour(0x30, 0x60, 0xc0);
const QColor PointColour(0xc0, 0x20, 0x20);

// The plot's part of Area: room for the labels left and below.
QRectF PlotOf(const QRectF& Area) {
    // At the view's minimum size of 300 by 220 this leaves a plot of 250 by 180 pixels.
    return Area.adjusted(40, 10, -10, -30);
}

// The legend in the plot's top right-hand corner: what is red, what blue.
void DrawLegend(QPainter& Painter, const QRectF& Plot) {
    const QString Points = QStringLiteral("eigenvalues");
    const QString Discs = QStringLiteral("Gershgorin discs");
    const QFontMetricsF Metrics(Painter.font());
    const double Line = Metrics.height() + 2;
    // The 24 pixels hold the symbol and the gaps beside it; the text starts 20 pixels into the
    // box.
    const double Width =
        24 + std::max(Metrics.horizontalAdvance(Points), Metrics.horizontalAdvance(Discs));
    const QRectF Box(Plot.right() - Width - 8, Plot.top() + 4, Width + 4, 2 * Line + 4);
    Painter.setPen(QPen(Qt::gray, 1));
    Painter.setBrush(QColor(255, 255, 255, 220));
    Painter.drawRect(Box);
    // The centre lines of the two rows: with a Line of 16 they lie 10 and 26 pixels below the top
    // of the box, which is 36 high.
    const double Mid1 = Box.top() + 2 + Line / 2, Mid2 = Mid1 + Line;
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(PointColour);
    Painter.drawEllipse(QPointF(Box.left() + 10, Mid1), 3.5, 3.5);
    Painter.setPen(QPen(DiscColour, 1));
    Painter.setBrush(QColor(DiscColour.red(), DiscColour.green(), DiscColour.blue(), 40));
    Painter.drawEllipse(QPointF(Box.left() + 10, Mid2), 6, 6);
    Painter.setPen(Qt::black);
    Painter.drawText(QRectF(Box.left() + 20, Mid1 - Line / 2, Width, Line), Qt::AlignVCenter,
                     Points);
    Painter.drawText(QRectF(Box.left() + 20, Mid2 - Line / 2, Width, Line), Qt::AlignVCenter,
                     Discs);
}

} // namespace

TPlaneView::TPlaneView(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("EigenPicture"));
    setMinimumSize(300, 220);
    setAccessibleName(QStringLiteral("Eigenvalues in the complex plane"));
}

void TPlaneView::SetPicture(const TPlanePicture& Picture) {
    FPicture = Picture;
    Describe();
    update();
}

void TPlaneView::SetFitDiscs(bool On) {
    FFitDiscs = On;
    Describe();
    update();
}

// Puts the counts and the zoom choice into words for screen readers. It must run after each change
// of FPicture or FFitDiscs, as both setters do.
void TPlaneView::Describe() {
    setAccessibleDescription(
        QStringLiteral("%1 eigenvalues as red points and %2 Gershgorin discs in blue; %3")
            .arg(FPicture.Points.size())
            .arg(FPicture.Discs.size())
            .arg(FFitDiscs ? QStringLiteral("the view holds every disc")
                           : QStringLiteral("the view fits the eigenvalues, the discs cut at "
                                            "its edges")));
}

QRectF TPlaneView::Shown(const QRectF& Area) const {
    // Measured with the plot's size, not Area's, because the labels' margins change the
    // proportions.
    return Bounds(FPicture, PlotOf(Area).size(), FFitDiscs);
}

void TPlaneView::Draw(QPainter& Painter, const QRectF& Area) const {
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.fillRect(Area, Qt::white);
    const QRectF Plot = PlotOf(Area);
    const QRectF B = Shown(Area);
    // With a region from -1 to 3 and a plot starting at 40 and 250 wide, Re = 1 lands at 40 + 2/4
    // * 250 = 165.
    auto X = [&](double Re) { return Plot.left() + (Re - B.left()) / B.width() * Plot.width(); };
    // Pixels count downwards and imaginary parts upwards, so the distance from the smallest one,
    // B.top(), is taken off the plot's bottom.
    auto Y = [&](double Im) { return Plot.bottom() - (Im - B.top()) / B.height() * Plot.height(); };
    // Axes through 0 where 0 is in view, else along the edges, with labels.
    Painter.setPen(QPen(Qt::gray, 1));
    // For a view from 5 to 7 the clamp gives 5, the left edge; for one from -7 to -5 it gives -5,
    // the right edge.
    const double Ax = std::clamp(0.0, B.left(), B.right()),
                 Ay = std::clamp(0.0, B.top(), B.bottom());
    Painter.drawLine(QPointF(Plot.left(), Y(Ay)), QPointF(Plot.right(), Y(Ay)));
    Painter.drawLine(QPointF(X(Ax), Plot.top()), QPointF(X(Ax), Plot.bottom()));
    Painter.setPen(Qt::black);
    Painter.drawText(QRectF(Plot.left(), Plot.bottom() + 4, Plot.width(), 20), Qt::AlignRight,
                     QStringLiteral("Re"));
    Painter.drawText(QRectF(Area.left(), Plot.top(), 36, 20), Qt::AlignRight, QStringLiteral("Im"));
    Painter.drawText(QRectF(Plot.left(), Plot.bottom() + 4, Plot.width(), 20), Qt::AlignLeft,
                     QString::number(B.left(), 'g', 3));
    // The box is 24 pixels narrower, so that the number ends to the left of "Re".
    Painter.drawText(QRectF(Plot.left(), Plot.bottom() + 4, Plot.width() - 24, 20), Qt::AlignRight,
                     QString::number(B.right(), 'g', 3));
    // B.top() belongs at the lower end of the axis, as it is the smallest imaginary part shown.
    Painter.drawText(QRectF(Area.left(), Plot.bottom() - 20, 36, 20), Qt::AlignRight,
                     QString::number(B.top(), 'g', 3));
    Painter.drawText(QRectF(Area.left(), Plot.top() + 20, 36, 20), Qt::AlignRight,
                     QString::number(B.bottom(), 'g', 3));
    // Discs, cut at the plot's edges, then the points over them.
    Painter.save();
    Painter.setClipRect(Plot);
    Painter.setPen(QPen(DiscColour, 1));
    Painter.setBrush(QColor(DiscColour.red(), DiscColour.green(), DiscColour.blue(), 40));
    for (const auto& D : FPicture.Discs) {
        // The region has the plot's proportions, so both radii come to the same number of pixels
        // and the disc is round.
        const double Rx = D.Radius / B.width() * Plot.width();
        const double Ry = D.Radius / B.height() * Plot.height();
        Painter.drawEllipse(QPointF(X(D.Re), Y(D.Im)), Rx, Ry);
    }
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(PointColour);
    // Points keep a radius of 3.5 pixels at any zoom, while the discs scale with the plane.
    for (const auto& P : FPicture.Points)
        Painter.drawEllipse(QPointF(X(P.Re), Y(P.Im)), 3.5, 3.5);
    Painter.restore();
    DrawLegend(Painter, Plot);
    Painter.restore();
}

QImage TPlaneView::Image() const {
    // A new QImage has undefined pixels; Draw begins by filling the whole area with white, which
    // covers them.
    QImage Result(size(), QImage::Format_ARGB32);
    QPainter Painter(&Result);
    Draw(Painter, QRectF(QPointF(0, 0), QSizeF(size())));
    return Result;
}

void TPlaneView::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Draw(Painter, QRectF(rect()));
}

TPlanePanel::TPlanePanel(QWidget* Parent) : QWidget(Parent) {
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FView = new TPlaneView(this);
    Layout->addWidget(FView);
    auto* Buttons = new QHBoxLayout;
    auto* Copy = new QPushButton(QStringLiteral("Copy Image"), this);
    Copy->setObjectName(QStringLiteral("EigenPictureCopy"));
    auto* Save = new QPushButton(QStringLiteral("Save Image..."), this);
    Save->setObjectName(QStringLiteral("EigenPictureSave"));
    auto* Fit = new QCheckBox(QStringLiteral("Fit &discs"), this);
    Fit->setObjectName(QStringLiteral("EigenPictureFitDiscs"));
    Fit->setToolTip(QStringLiteral("Zoom out until every Gershgorin disc is whole; unticked, the "
                                   "view fits the eigenvalues"));
    Buttons->addWidget(Copy);
    Buttons->addWidget(Save);
    Buttons->addWidget(Fit);
    Buttons->addStretch();
    Layout->addLayout(Buttons);
    connect(Copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setImage(FView->Image()); });
    connect(Save, &QPushButton::clicked, this, &TPlanePanel::SaveImage);
    // The box starts unticked, which matches the view's initial FFitDiscs.
    connect(Fit, &QCheckBox::toggled, FView, &TPlaneView::SetFitDiscs);
}

void TPlanePanel::SaveImage() {
    std::vector<TFileFilter> Filters{{QStringLiteral("PNG images (*.png)"), QStringLiteral("png")}};
    if (CanSaveSvg())
        Filters.push_back({QStringLiteral("SVG images (*.svg)"), QStringLiteral("svg")});
    const std::optional<TFileChoice> Choice =
        RunFileDialog(this, TFileDialogKind::Save, QStringLiteral("Save Image"),
                      QStringLiteral("SaveImageDialog"), Filters, 0, FFileName, true);
    if (!Choice) return;
    FFileName = Choice->FileName;
    bool Saved = false;
    // The ending of the name decides the format, not the filter picked in the dialog, and
    // "plot.SVG" counts too. Any other name gets a PNG, because the format is given explicitly.
    if (CanSaveSvg() && FFileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        Saved = SaveSvgPicture(
            FFileName, FView->size(), QStringLiteral("Eigenvalues and Gershgorin discs"),
            [this](QPainter& Painter) {
                // Drawn at the view's current size, so the SVG has the same region and layout as
                // the screen.
                FView->Draw(Painter, QRectF(QPointF(0, 0), QSizeF(FView->size())));
            });
    } else {
        Saved = FView->Image().save(FFileName, "PNG");
    }
    // Both ways of saving report failure through the same flag, so one message serves them both.
    if (!Saved)
        TMessageForms().ShowMessage("Cannot create file \"" + FFileName.toStdString() + "\"");
}

} // namespace tessarin
