// The Eigen page's picture: the complex plane with each eigenvalue as a red
// point and the Gershgorin discs of the matrix in blue, with a legend and
// labelled axes. The view fits the eigenvalues, the discs cut at its edges
// (a disc is often many times wider than the spread of the eigenvalues); the
// "Fit discs" box zooms out until every disc is whole. Copy Image and Save
// Image (PNG or SVG).
#pragma once

#include "analysis/report/Report.h"

#include <QWidget>

class QPainter;

namespace tessarin {

class TPlaneView : public QWidget {
    Q_OBJECT
public:
    explicit TPlaneView(QWidget* Parent);

    void SetPicture(const TPlanePicture& Picture);
    // Whether the view holds every disc whole (else it fits the eigenvalues).
    void SetFitDiscs(bool On);
    // The part of the plane drawn into Area.
    [[nodiscard]] QRectF Shown(const QRectF& Area) const;
    // Draws the picture into Area (for the screen, an image or an SVG file).
    void Draw(QPainter& Painter, const QRectF& Area) const;
    // The picture as an image of the view's size.
    QImage Image() const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void Describe();

    TPlanePicture FPicture;
    bool FFitDiscs = false;
};

// The view with its Copy Image and Save Image buttons.
class TPlanePanel : public QWidget {
    Q_OBJECT
public:
    explicit TPlanePanel(QWidget* Parent);
    void SetPicture(const TPlanePicture& Picture) { FView->SetPicture(Picture); }
    TPlaneView* View() const { return FView; }

private:
    void SaveImage();

    TPlaneView* FView;
    QString FFileName;
};

} // namespace tessarin
